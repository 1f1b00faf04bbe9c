#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/ui/Element.h"

namespace UI::TabPanel::Base {

// One of the six bottom tab panels of the main screen: finds its own element under "TabPanels" in
// the layout document on the same object, slides it in and out by its bottom offset and binds its
// close button. The panels stay enabled while hidden.
class TabPanelBase : public engine::Component {
public:
    virtual std::string_view PanelName() const = 0;

    void Show();
    void Hide();
    bool Shown() const { return shown_; }

    engine::ui::Element* panel = nullptr;
    // Told when the panel's own close button hid it, so the screen stops counting it as shown.
    std::function<void()> onClosedBySelf;

protected:
    // The base set-up: every override runs it first.
    void OnCreate() override;
    virtual void OnShow() {}
    virtual void OnHide() {}

private:
    bool shown_ = false;
};

}  // namespace UI::TabPanel::Base
