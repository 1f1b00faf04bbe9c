#pragma once

#include <functional>
#include <string_view>

#include "Core/Base/Singleton.h"
#include "Data/Model/EnemyData.h"
#include "Misc/BFN.h"
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
class CanvasButton;
class CanvasImage;
class CanvasSlider;
class CanvasText;
}  // namespace engine

namespace Enemy {

// The panel over the field that names the fought enemy, shows its hit points and, in elite and boss
// areas, runs the countdown and offers the re-battle button. On the simple canvas layer.
class EnemyView : public Core::Base::Singleton<EnemyView> {
public:
    const engine::Template* bloodStripEffectPrefab = nullptr;
    engine::CanvasImage* hpImg = nullptr;
    engine::CanvasText* hpText = nullptr;
    engine::CanvasText* nameText = nullptr;
    engine::CanvasSlider* timeSlider = nullptr;
    engine::CanvasButton* reBattleBtn = nullptr;

    void UpdateView(const Data::Model::EnemyData& enemyData);
    void SetCurrentHP(BFN hp);
    void SetCountDown();
    void HPChange(float value);
    void SetShowReBattle();
    void SetMaxHP(BFN maxHp);
    void SetNameText(std::string_view name);

    bool IsCountDown() const { return isCountDown; }
    const BFN& HpValue() const { return hpValue; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate() override;

private:
    engine::Routine Refill();
    void WaitSwitchEnvironment() { switchingEnvironment = true; }

    BFN hpValue;
    BFN hpMaxValue;
    bool isCountDown = false;
    bool switchingEnvironment = false;
    float targetFill = 1;
    engine::RoutineHandle refill;
};

}  // namespace Enemy
