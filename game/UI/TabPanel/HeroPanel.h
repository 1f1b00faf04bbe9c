#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Cfg/Players/HeroKey.h"
#include "UI/TabPanel/Base/TabPanelBase.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/Signal.h"
#include "engine/ui/TextElement.h"

namespace UI::TabPanel {

// The heroes, one page each: the hero's animated picture, level and passive affixes, the unlock or
// level-up for diamonds, and the choice of the hero for the next reincarnation.
class HeroPanel : public Base::TabPanelBase {
public:
    std::string_view PanelName() const override { return "HeroPanel"; }
    static constexpr float frameSeconds = 0.09f;
    // The sheet's pixels are drawn this much larger in the picture.
    static constexpr float pictureScale = 1.8f;

    void SwitchHero(int index, bool playAnimation);
    void PrevHero();
    void NextHero();
    void UpdateInfo();
    void UpdateSelect();
    void BtnClick();
    void NextSelectChanged(bool value);
    // The frame the picture shows now, -1 while it shows none.
    int ShownFrame() const { return shownFrame_; }

    engine::ui::Label* titleLabel = nullptr;
    engine::ui::Element* heroImg = nullptr;
    engine::ui::Label* infoContent = nullptr;
    engine::ui::Button *lvUpBtn = nullptr, *prevBtn = nullptr, *nextBtn = nullptr;
    engine::ui::RadioButton* nextSelectRdo = nullptr;
    engine::ui::Label* currentSelectLabel = nullptr;
    int maxHeroIndex = -1;
    int currentHeroIndex = -1;
    Cfg::Players::HeroKey currentHeroKey{};
    std::vector<engine::Sprite> currentHeroSprites;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;

private:
    void StartAnimation();
    void StopAnimation();
    void ShowFrame(int index);
    static engine::Routine Animate(HeroPanel* self);

    engine::RoutineHandle animationCoroutine{};
    bool animating_ = false;
    int shownFrame_ = -1;
    engine::ui::Element* heroStage_ = nullptr;
    engine::ui::Signal<const engine::ui::ChangeEvent<bool>&>::Id rdoHandler_{};
};

}  // namespace UI::TabPanel
