/*
 * Builds an equipment slot from its template and animates the text that floats over it. The
 * constructor finds the parts, forwards slot focus and blur to stored callbacks, and prepares two
 * paused sequences, one that blows the text up and one that lifts it. ShowFloatText restarts one
 * of them, and its completion hides the label and restores the resting style. The destructor ends
 * both.
 */
#include "UI/Library/EquipButton.h"

#include <stdexcept>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Template.h"

namespace Tolvane::UI::Library {

namespace {

// Throws when the template lacks the part, so every pointer stored by the constructor is non-null.
template <typename T = engine::ui::Element>
T* Need(engine::ui::Element& root, std::string_view name) {
    T* found = root.Q<T>(name);
    if (!found) throw std::runtime_error("ui/EquipButton.xml lacks \"" + std::string(name) + "\"");
    return found;
}

constexpr float kRestFontSize = 10;

}  // namespace

EquipButton::EquipButton() {
    auto instance = engine::ui::Template::Load("EquipButton")->Instantiate();
    instance->SetPickingMode(engine::ui::PickingMode::Ignore);
    instance->Style().SetFlexGrow(1);
    auto* root = AddDirect(std::move(instance));
    borderUI = Need(*root, "EquipButtonBorder");
    lvText = Need<engine::ui::Label>(*root, "Lv");
    equipSlot = Need<engine::ui::Button>(*root, "Slot");
    equipProgress = Need(*root, "EquipProgress");
    // Searched from the slot, not the root: these three parts must lie inside "Slot" in the
    // template.
    equipImg = Need(*equipSlot, "EquipImg");
    equipDamageLabel = Need<engine::ui::Label>(*equipSlot, "EquipDamageLabel");
    floatText = Need<engine::ui::Label>(*equipSlot, "FloatText");
    equipBtn = Need<engine::ui::Button>(*root, "Btn");
    borderUI->SetVisible(false);
    floatText->SetVisible(false);
    // The text lies over the slot and must not catch taps meant for it.
    floatText->SetPickingMode(engine::ui::PickingMode::Ignore);

    equipSlot->SetFocusable(true);
    equipSlot->onFocusIn.Add([this] {
        // Looked up at each focus, so the callback may be set or replaced after construction.
        if (slotFocus_) slotFocus_(equipSlot->WorldBound());
    });
    equipSlot->onFocusOut.Add([this] {
        if (slotBlur_) slotBlur_();
    });

    // Fixed start values: a restart plays the same rise whatever the label shows now.
    engine::ui::Label* label = floatText;
    auto fontSize = [label](float from, float to, float duration) {
        return engine::Tweens::To([from] { return from; }, [label](float v) { label->Style().SetFontSize(v); },
                                  to, duration);
    };
    auto fade = [label](float duration) {
        return engine::Tweens::To([] { return 1.0f; }, [label](float v) { label->Style().SetOpacity(v); }, 0,
                                  duration);
    };
    seBlowup = engine::Tweens::NewSequence();
    // Grows from size 10 to 45 in 0.3 s, then fades for 0.5 s: 0.8 s in all.
    seBlowup->Append(fontSize(10, 45, 0.3f)).Append(fade(0.5f));
    seBlowup->OnComplete([this] { ResetFloatText(false); });
    // Kept alive after completion, because ShowFloatText restarts the same sequence each time.
    seBlowup->SetAutoKill(false);
    seBlowup->Pause();

    seUp = engine::Tweens::NewSequence();
    // The top edge goes from 50 to -25 percent while the font grows from 16 to 32, then the text
    // fades: 0.6 s in all.
    seUp->Append(engine::Tweens::To([] { return 50.0f; },
                                    [label](float v) { label->Style().SetTop(engine::ui::Length::Percent(v)); },
                                    -25, 0.3f))
        .Join(fontSize(16, 32, 0.3f))
        .Append(fade(0.3f));
    seUp->OnComplete([this] { ResetFloatText(true); });
    seUp->SetAutoKill(false);
    seUp->Pause();
}

EquipButton::~EquipButton() {
    // The sequences are kept by the runner; their callbacks must not reach a destroyed slot.
    for (auto* sequence : {seBlowup.get(), seUp.get()})
        if (sequence) {
            // Emptied before Kill, so no completion can call back into this object.
            sequence->OnComplete({});
            sequence->Kill();
        }
}

void EquipButton::ResetFloatText(bool resetTop) {
    floatText->SetVisible(false);
    floatText->Style().SetOpacity(1);
    floatText->Style().SetFontSize(kRestFontSize);
    // Only the rising sequence moves the top edge, so only its completion resets it.
    if (resetTop) floatText->Style().SetTop(engine::ui::Length::Percent(0));
}

void EquipButton::SetIcon(const engine::Sprite& sprite) {
    equipImg->Style().SetBackgroundImage(engine::ui::ImageRef::FromSprite(sprite));
}

void EquipButton::SetProgress(int value, int maxValue) {
    // 3 of 8 gives a height of 37.5 percent; a maximum of zero gives an empty bar instead of a
    // division by zero.
    const double fraction = maxValue == 0 ? 0.0 : static_cast<double>(value) / static_cast<double>(maxValue);
    equipProgress->Style().SetHeight(engine::ui::Length::Percent(static_cast<float>(fraction * 100.0)));
}

void EquipButton::ShowFloatText(std::string_view text, bool isBlowup) {
    floatText->SetText(text);
    // The sequences change size, place and opacity but not visibility, and their completion hides
    // the label again.
    floatText->SetVisible(true);
    (isBlowup ? seBlowup : seUp)->Restart();
}

}  // namespace Tolvane::UI::Library
