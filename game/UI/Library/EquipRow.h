/*
 * Declares a list row that wraps an instantiated template and passes each setter straight on to
 * one of its parts. The row keeps no copy of texts, icon or state; the elements themselves hold
 * them.
 */
#pragma once

#include <functional>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// A row of a purchase list: icon, rich description and the purchase button, with one badge.
class EquipRow : public engine::ui::Element {
public:
    static inline const engine::ui::TypeInfo kType{"EquipRow", &Element::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    static constexpr std::string_view seamlessUss = "equipRow__slot-seamless";

    EquipRow();

    void AddBtnListener(std::function<void()> action) { equipBtn->SetClickAction(std::move(action)); }
    // The class goes on the slot around the icon, not on the icon element that SetIcon paints.
    void SetIconStyle(bool seamLess) { equipSlot->EnableClass(seamlessUss, seamLess); }
    void SetIcon(const engine::Sprite& sprite);
    void SetBtnInteractable(bool interactable) { equipBtn->SetEnabled(interactable); }
    void SetDescText(std::string_view text) { equipDesc->SetText(text); }
    void SetBtnText(std::string_view text) { equipBtn->SetText(text); }

    // Dereferencing without a check relies on the constructor, which throws if the part was not
    // found.
    engine::ui::Element& EquipSlot() const { return *equipSlot; }
    engine::ui::Label& EquipDesc() const { return *equipDesc; }
    engine::ui::Button& EquipBtn() const { return *equipBtn; }

private:
    // Non-owning pointers into the tree handed to AddDirect, set once in the constructor.
    engine::ui::Element* equipSlot;
    engine::ui::Element* equipImg;
    engine::ui::Label* equipDesc;
    engine::ui::Button* equipBtn;
};

}  // namespace Tolvane::UI::Library
