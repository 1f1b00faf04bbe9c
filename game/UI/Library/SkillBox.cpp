/*
 * Binds the parts of a skill cell and drives its cooldown display. SetCDValue updates the fan and
 * the seconds but does not show them; that is left to SetCDVisible.
 */
#include "UI/Library/SkillBox.h"

#include <cmath>
#include <string>

#include "UI/Library/PopupSupport.h"

namespace Tolvane::UI::Library {

using detail::Part;

SkillBox::SkillBox() : CustomVisualElement(kTemplate) {
    skillBtn = &Part<engine::ui::Button>(*container, "SkillBox", kTemplate);
    iconUI = &Part(*skillBtn, "SkillIcon", kTemplate);
    energyText = &Part<engine::ui::Label>(*skillBtn, "EnergyText", kTemplate);
    energyLockUI = &Part(*skillBtn, "EnergyLock", kTemplate);
    cdUI = &Part<RadialFillElement>(*skillBtn, "CoolDown", kTemplate);
    // Looked up inside the fan, so hiding the fan hides the seconds too.
    cdTimeUI = &Part<engine::ui::Label>(*cdUI, "CoolDownTimeLabel", kTemplate);
    lockUI = &Part<engine::ui::Label>(*skillBtn, "SkillLock", kTemplate);
    cdUI->SetDisplayed(false);
}

void SkillBox::SetIcon(const engine::Sprite& icon) {
    iconUI->Style().SetBackgroundImage(engine::ui::ImageRef::FromSprite(icon));
}

void SkillBox::ShowLevelLock(std::string_view text) {
    lockUI->SetText(text);
    lockUI->SetDisplayed(true);
}

void SkillBox::SetCDValue(float remain, float total) {
    // With 2.5 of 10 seconds left the fan shows 0.25 and the label "3s". A total of 0 or less
    // gives an empty fan instead of a division by zero.
    cdUI->value(total > 0 ? remain / total : 0);
    cdTimeUI->SetText(std::to_string(static_cast<long long>(std::ceil(remain))) + "s");
}

}  // namespace Tolvane::UI::Library
