/*
 * Ties a panel's visibility to the shown_ flag and to the hooks that subclasses override, failing
 * at creation if the layout lacks the panel.
 */
#include "UI/TabPanel/Base/TabPanelBase.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIDocument.h"

namespace UI::TabPanel::Base {

void TabPanelBase::OnCreate() {
    auto* document = Owner().GetComponent<engine::ui::UIDocument>();
    if (!document) throw std::runtime_error(std::string(PanelName()) + ": no layout document on its object");
    engine::ui::Element* panels = document->Root().Q("TabPanels");
    panel = panels ? panels->Q(PanelName()) : nullptr;
    if (!panel) throw std::runtime_error("the main layout has no panel \"" + std::string(PanelName()) + "\"");
    if (auto* close = panel->Q<engine::ui::Button>("CloseBtn"))
        close->SetClickAction([this] {
            // Read before Hide clears it, so a close click on a panel already hidden does not
            // notify the screen.
            const bool wasShown = shown_;
            Hide();
            if (wasShown && onClosedBySelf) onClosedBySelf();
        });
}

void TabPanelBase::Show() {
    panel->Style().SetBottom(engine::ui::Length::Px(0));
    shown_ = true;
    OnShow();
}

void TabPanelBase::Hide() {
    // A panel 300 high gets a bottom offset of -300, just below its parent's edge. The flag
    // changes before the hook runs.
    panel->Style().SetBottom(engine::ui::Length::Px(-panel->Height()));
    shown_ = false;
    OnHide();
}

}  // namespace UI::TabPanel::Base
