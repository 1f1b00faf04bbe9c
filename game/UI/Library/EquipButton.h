/*
 * Declares the equipment slot, whose setters write directly to template parts found by the
 * constructor. The panel supplies texts, progress and callbacks from outside; the slot itself
 * keeps only those callbacks and the two float-text sequences.
 */
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// One equipment slot of the level-up panel: the piece's icon, level, damage and progress towards
// its next multiplier level, and the purchase button.
class EquipButton : public engine::ui::Element {
public:
    static inline const engine::ui::TypeInfo kType{"EquipButton", &Element::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }

    EquipButton();
    // Needed because the sequences can outlive the slot while their callbacks point to it.
    ~EquipButton() override;

    void SetIcon(const engine::Sprite& sprite);
    void SetBorderVisible(bool visible) { borderUI->SetVisible(visible); }
    // Affects the purchase button only; the slot can still take focus and show its details.
    void SetBtnInteractable(bool interactable) { equipBtn->SetEnabled(interactable); }
    void SetBtnText(std::string_view text) { equipBtn->SetText(text); }
    void SetLvText(std::string_view text) { lvText->SetText(text); }
    void SetEquipDamageText(std::string_view text) { equipDamageLabel->SetText(text); }
    void SetProgress(int value, int maxValue);

    void AddBtnListener(std::function<void()> action) { equipBtn->SetClickAction(std::move(action)); }
    // The slot's rectangle in panel coordinates on focus; nothing on blur.
    void AddSlotFocusEvent(std::function<void(engine::ui::Rect)> action) { slotFocus_ = std::move(action); }
    // Holds one action: a second call replaces the first, and an empty function turns the event
    // off.
    void AddSlotBlurEvent(std::function<void()> action) { slotBlur_ = std::move(action); }

    // Plays the blow-up when isBlowup is true, otherwise the rise; both use the same label.
    void ShowFloatText(std::string_view text, bool isBlowup);

    engine::ui::Element& BorderUI() const { return *borderUI; }
    engine::ui::Label& LvText() const { return *lvText; }
    engine::ui::Button& EquipSlot() const { return *equipSlot; }
    engine::ui::Element& EquipProgress() const { return *equipProgress; }
    engine::ui::Element& EquipImg() const { return *equipImg; }
    engine::ui::Label& EquipDamageLabel() const { return *equipDamageLabel; }
    engine::ui::Label& FloatText() const { return *floatText; }
    engine::ui::Button& EquipBtn() const { return *equipBtn; }

private:
    // Puts the label back to its hidden resting state after a sequence; resetTop is for the one
    // that moved it.
    void ResetFloatText(bool resetTop);

    // These pointers refer to elements of the template instance. They are set once in the
    // constructor, which throws if a part is missing.
    engine::ui::Element* borderUI;
    engine::ui::Label* lvText;
    engine::ui::Button* equipSlot;
    engine::ui::Element* equipProgress;
    engine::ui::Element* equipImg;
    engine::ui::Label* equipDamageLabel;
    engine::ui::Label* floatText;
    engine::ui::Button* equipBtn;
    // Shared with the tween runner, so dropping these pointers alone would not end the sequences.
    std::shared_ptr<engine::Sequence> seBlowup, seUp;
    // Both stay empty until the panel sets them, and the focus handlers test for that before
    // calling.
    std::function<void(engine::ui::Rect)> slotFocus_;
    std::function<void()> slotBlur_;
};

}  // namespace Tolvane::UI::Library
