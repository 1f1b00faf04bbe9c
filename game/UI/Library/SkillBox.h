#pragma once

#include <functional>
#include <string_view>

#include "UI/Library/CustomVisualElement.h"
#include "UI/Library/RadialFillElement.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// A cell of the skill bar: the skill's icon on a button, its energy cost, a shade while the energy is
// short, the level lock, and the cooldown fan with its seconds.
class SkillBox : public CustomVisualElement {
public:
    static inline const engine::ui::TypeInfo kType{"SkillBox", &CustomVisualElement::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    static constexpr std::string_view kTemplate = "SkillBox";
    std::string_view visualTreeAssetPath() const override { return kTemplate; }

    SkillBox();

    void SetIcon(const engine::Sprite& icon);
    void ShowLevelLock(std::string_view text);
    void HideLevelLock() { lockUI->SetDisplayed(false); }
    void SetEnergyLock(bool visible) { energyLockUI->SetDisplayed(visible); }
    void SetEnergyText(std::string_view text) { energyText->SetText(text); }
    void SetBtnClickListener(std::function<void()> action) { skillBtn->SetClickAction(std::move(action)); }
    void SetBtnEnabled(bool value) { skillBtn->SetEnabled(value); }
    void SetCDVisible(bool visible) { cdUI->SetDisplayed(visible); }
    // The fan's share is what remains of the cooldown; the label shows whole seconds, rounded up.
    void SetCDValue(float remain, float total);

    engine::ui::Button& SkillBtn() const { return *skillBtn; }
    engine::ui::Label& EnergyText() const { return *energyText; }
    engine::ui::Element& EnergyLock() const { return *energyLockUI; }
    RadialFillElement& CoolDown() const { return *cdUI; }
    engine::ui::Label& CoolDownTime() const { return *cdTimeUI; }
    engine::ui::Label& LevelLock() const { return *lockUI; }

private:
    engine::ui::Button* skillBtn;
    engine::ui::Element* iconUI;
    engine::ui::Label* energyText;
    engine::ui::Element* energyLockUI;
    RadialFillElement* cdUI;
    engine::ui::Label* cdTimeUI;
    engine::ui::Label* lockUI;
};

}  // namespace Tolvane::UI::Library
