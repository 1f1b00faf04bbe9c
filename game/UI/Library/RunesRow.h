/*
 * Declares a display-only row: the owner pushes in icon, texts and button state, and clicks leave
 * through the action it supplies. The row holds no rune data, so the owner must set it again when
 * the data changes.
 */
#pragma once

#include <functional>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// A row of the rune panel: one equipment part's rune stone, its count and bonus, and the transfer button.
class RunesRow : public engine::ui::Element {
public:
    static inline const engine::ui::TypeInfo kType{"RunesRow", &Element::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }

    RunesRow();

    // The action lives in the button, so whatever it captures must outlive the row's use.
    void AddBtnListener(std::function<void()> action) { runesBtn->SetClickAction(std::move(action)); }
    void SetBtnInteractable(bool interactable) { runesBtn->SetEnabled(interactable); }
    void SetBtnText(std::string_view text) { runesBtn->SetText(text); }
    void SetDescText(std::string_view text) { runesDesc->SetText(text); }
    void SetIcon(const engine::Sprite& sprite);

    engine::ui::Label& RunesDesc() const { return *runesDesc; }
    engine::ui::Button& RunesBtn() const { return *runesBtn; }

private:
    // Non-owning pointers to elements of the instantiated template, none of them null once the
    // constructor has returned.
    engine::ui::Element* runesImg;
    engine::ui::Label* runesDesc;
    engine::ui::Button* runesBtn;
};

}  // namespace Tolvane::UI::Library
