#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Core/Base/Singleton.h"
#include "Misc/BFN.h"
#include "engine/scene/Template.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Player {

class PlayerObj;
class PlayerStateMachine;

// The ledger of the player's resources: the only writer of coins, diamonds, souls, skill points,
// energy, experience and level. Every method checks, changes the record, keeps the statistics and
// announces the change on the bus in a fixed order. It also carries the hero's tap and critical-hit
// entry points and the purchase of skill levels.
class PlayerManager : public Core::Base::Singleton<PlayerManager> {
public:
    float reincarnationBallSpeed = 6;
    // The lock of the skill level-up; false only while one runs.
    bool canUseSkillPoint = true;
    bool isReincarnating = false;

    // What the ledger asks of the hero and the scene; set when the hero body is created. Without
    // them (no hero yet, or a test) the effect is skipped.
    std::function<void()> heroTapDamage;                    // speed up the current swing
    std::function<bool()> heroIsAttacking;                  // the state machine is in its attack state
    std::function<void(std::string_view)> showLevelUpText;  // the floating text above the hero
    std::function<void()> saveWithoutCloud;  // the save after a skill purchase (else SaveManager)

    // The player start: where the hero stands and the orb that brings it back after a reincarnation.
    engine::GameObject* playerPosition = nullptr;
    const engine::Template* reincarnationBallPrefab = nullptr;
    PlayerObj* playerObj = nullptr;
    PlayerStateMachine* playerStateMachine = nullptr;

    void Init();
    void CreatePlayer();
    void CalcOfflineIncome();
    void Reincarnation();
    // The welcome-back dialog's text for this many seconds (capped), kills and money.
    static std::string OfflineIncomeText(double seconds, bool capped, BFN kills, BFN money, bool energyLine,
                                         std::int32_t energy);

    void IncreaseMoney(BFN amount);
    bool ReduceMoney(BFN amount);
    void IncreaseDiamond(std::int32_t amount);
    bool ReduceDiamond(std::int32_t amount);
    void IncreaseSoulStorage(BFN amount);
    bool ReduceSoulStorage(BFN amount);
    void IncreaseSoul(BFN amount);
    bool ReduceSoul(BFN amount);
    void IncreaseSkillPoint(std::int32_t amount);
    bool ReduceSkillPoint(std::int32_t amount);
    void RecoverIncrease(std::int32_t value, bool ignoreLimit);
    void ReduceEnergy(std::int32_t value);
    // At most one level per call; a surplus stays for the next call.
    void ChangeExp(BFN exp);

    void TapAttack();
    bool CanUseAPAttack() const;
    bool CriticalCheck() const;
    void SkillLevelUp(std::size_t index);

private:
    engine::Routine DoReincarnation();
    void ReincarnationLanded();
    void WireHero();

    void PlayLvUp() const;
    void PlayPaySuccess() const;
    void PlayPayFail() const;
};

}  // namespace Player
