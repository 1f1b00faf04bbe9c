/*
 * Walks the hero up to the current enemy frame by frame and picks the backdrop from the area
 * number. StartMove announces a walk and starts the Move coroutine, which holds still until the
 * callback handed out with the start event has run, then steps until the gap is closed and
 * StopMove ends the walk. isMove is the switch they share: it refuses a second start, and clearing
 * it ends the loop. Dash only changes the speed that the running loop reads.
 */
#include "SystemModule/MoveManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyObject.h"
#include "Misc/LocalizeUtil.h"
#include "Player/PlayerObj.h"
#include "SystemModule/Const/EnvironmentConst.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace SystemModule {

using Core::EventSystem::Events;
using Data::GameData;

// With 5 areas per environment, areas 1 to 5 give index 0 and area 6 gives index 1; past the last
// key the modulo starts over. The clamps keep the divisor at 1 or more and put areas below 1 on
// the first key. The key list must not be empty, since its size is a divisor too.
std::string_view MoveManager::EnvironmentKey(int areaNumber) {
    const int per = std::max(1, Cfg::ConfigTable::Global().SwitchEnvironmentAreaNumber());
    const auto& all = Const::EnvironmentConst::Environments;
    const int index = ((std::max(areaNumber, 1) - 1) / per) % static_cast<int>(all.size());
    return all[static_cast<std::size_t>(index)];
}

std::string MoveManager::EnvironmentName(int areaNumber) {
    const std::string_view key = EnvironmentKey(areaNumber);
    return Misc::LocalizeUtil::EnvironmentGroup().Translate(key).value_or(std::string(key));
}

void MoveManager::OnCreate() {
    Singleton<MoveManager>::OnCreate();
    const int area = GameData::Area().Number;
    environmentName = EnvironmentName(area);
    const std::string key(EnvironmentKey(area));
    const engine::Template* backdrop = engine::Template::Find("Environment/" + key);
    if (!backdrop) backdrop = engine::Template::Find(key);
    if (backdrop)
        engine::Instantiate(*backdrop, environmentParent);
    else
        spdlog::warn("no backdrop registered for environment '{}'", key);
}

void MoveManager::Init(Player::PlayerObj* obj, engine::GameObject* transform) {
    playerObj = obj;
    playerTransform = transform;
    Invoke([this] { StartMove(); }, 1.0f);
}

void MoveManager::StartMove() {
    if (isMove) return;
    realRunSpeed = GameData::Player().MoveSpeed;
    // Cleared before the event goes out, so a listener that calls back at once is not overwritten.
    canMove = false;
    isMove = true;
    Events::OnMoveStart.Invoke(false, [ref = engine::Ref<MoveManager>(this)] {
        if (ref) ref->canMove = true;
    });
    StartRoutine(Move());
}

engine::Routine MoveManager::Move() {
    while (isMove && !GameData::IsReincarnation) {
        if (canMove) {
            auto* enemies = Enemy::EnemyManager::Instance();
            Enemy::EnemyObject* target = enemies ? enemies->GetNowEnemy() : nullptr;
            engine::GameObject* hero = playerTransform.Get();
            // Nothing to walk to (the field is being rebuilt): stand and wait.
            if (enemies && target && hero) {
                enemies->CleanUnavailableEnemies();
                const float distance = playerObj ? playerObj->AttackDistance : 0;
                // With the enemy's attack point at 10, the hero at 4 and a reach of 2, the gap is
                // 4. A hero standing too close has a negative gap, is moved back by it in one step
                // and stops.
                const float gap = target->GetAttackPositionX() - hero->Position().x - distance;
                const float step = 0.5f * engine::Time::DeltaTime() * realRunSpeed;
                const float dx = std::min(gap, step);
                hero->Translate({dx, 0, 0});
                Events::OnMoving.Invoke({dx, 0});
                if (gap < step) StopMove();
            }
        }
        if (!isMove) break;
        co_await engine::NextFrame();
    }
}

void MoveManager::StopMove() {
    if (!isMove) return;
    // The state is reset before the event, so a listener that asks IsMove sees the hero standing.
    isDashing = false;
    realRunSpeed = GameData::Player().MoveSpeed;
    isMove = false;
    Events::OnMoveStop.Invoke();
}

// Counts only during a walk, and once per walk: the higher speed holds until StopMove. The start
// event carries no callback here, because the walk is already under way.
void MoveManager::Dash() {
    if (!isMove || isDashing) return;
    realRunSpeed = Cfg::ConfigTable::Global().TapMoveSpeed();
    isDashing = true;
    Events::OnMoveStart.Invoke(true, nullptr);
}

bool MoveManager::SwitchEnvironment() {
    const int per = std::max(1, Cfg::ConfigTable::Global().SwitchEnvironmentAreaNumber());
    // Uses the same divisor as EnvironmentKey, so the change falls where the index moves on: with
    // 5 areas per environment, at areas 1, 6 and 11.
    if ((GameData::Area().Number - 1) % per != 0) return false;
    Events::OnWaitSwitchEnvironment.Invoke();
    StartRoutine(DoSwitchEnvironment());
    return true;
}

engine::Routine MoveManager::DoSwitchEnvironment() {
    // Taken before the wait, so the name does not follow an area change during the three seconds.
    const std::string name = EnvironmentName(GameData::Area().Number);
    co_await engine::WaitSeconds(3);
    if (loadMainScene)
        loadMainScene(name);
    else
        spdlog::error("no scene loader for the environment change to '{}'", name);
}

}  // namespace SystemModule
