/*
 * Changes the balances in the shared GameData player record and announces the changes through
 * Events. Increases of 32-bit counters go through SaturatingAdd, while reductions first test the
 * amount and the balance and return false without an event when they refuse. The record is written
 * before the events go out, so listeners such as PlayerObj read the new values. ChangeExp and
 * SkillLevelUp build on these methods for level rewards and skill purchases. The hero is reached
 * only through optional hooks, which are tested before they are called.
 */
#include "Player/PlayerManager.h"

#include <limits>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Misc/LogUtil.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "SystemModule/SaveManager.h"

namespace Player {

using Core::EventSystem::Events;
using Data::GameData;

namespace {

// Released on every way out of a purchase, a failing save included.
struct LockGuard {
    // Refers to the ledger's own flag, so the guard must not outlive the ledger. It does not close
    // the lock itself: the caller sets the flag to false first.
    bool& lock;
    ~LockGuard() { lock = true; }
};

// The 32-bit counters stop at their largest (or smallest) value instead of wrapping.
std::int32_t SaturatingAdd(std::int32_t& counter, std::int32_t amount, const char* what) {
    // Added in 64 bits, where two 32-bit values cannot overflow. A counter at 2147483640 plus 10
    // gives 2147483650, is kept at 2147483647, logs 3 as not credited and returns 7.
    const std::int64_t sum = static_cast<std::int64_t>(counter) + amount;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::int64_t kept = sum > kMax ? kMax : sum < kMin ? kMin : sum;
    if (kept != sum)
        LogUtil::Warn(std::string(what) + " is at its limit: " + std::to_string(sum - kept) + " not credited");
    const auto credited = static_cast<std::int32_t>(kept - counter);
    counter = static_cast<std::int32_t>(kept);
    return credited;
}

// A negative (or NaN) price would pass the balance test and credit the player.
bool IsPrice(const BFN& amount) {
    // Written as >= because NaN fails every ordered comparison; testing for < 0 and negating would
    // let it through. A price of zero is accepted.
    return amount.coefficient >= 0;
}

}  // namespace

// Silent while the scene has no audio manager (a test, or before it is created).
void PlayerManager::PlayLvUp() const {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLvUp();
}
void PlayerManager::PlayPaySuccess() const {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPaySuccess();
}
void PlayerManager::PlayPayFail() const {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPayFail();
}

void PlayerManager::IncreaseMoney(BFN amount) {
    Data::PlayerData& p = GameData::Player();
    p.Money += amount;
    // ReduceMoney leaves MoneySum alone, so it grows with income and does not fall with spending.
    p.Record.MoneySum += amount;
    Events::OnMoneyIncrease.Invoke(amount);
    Events::OnMoneyChange.Invoke();
}

bool PlayerManager::ReduceMoney(BFN amount) {
    Data::PlayerData& p = GameData::Player();
    // A price equal to the balance is allowed and leaves zero.
    if (!IsPrice(amount) || p.Money < amount) return false;
    p.Money -= amount;
    Events::OnMoneyReduce.Invoke(amount);
    Events::OnMoneyChange.Invoke();
    return true;
}

void PlayerManager::IncreaseDiamond(std::int32_t amount) {
    // The events carry what was really credited, which is less than asked for when the counter
    // reaches its limit.
    amount = SaturatingAdd(GameData::Player().Diamond, amount, "diamonds");
    Events::OnDiamondIncrease.Invoke(amount);
    Events::OnDiamondChange.Invoke();
}

bool PlayerManager::ReduceDiamond(std::int32_t amount) {
    Data::PlayerData& p = GameData::Player();
    // A negative amount would pass the balance test and add diamonds.
    if (amount < 0 || p.Diamond < amount) return false;
    p.Diamond -= amount;
    Events::OnDiamondChange.Invoke();
    Events::OnDiamondReduce.Invoke(amount);
    return true;
}

void PlayerManager::IncreaseSoulStorage(BFN amount) {
    Data::PlayerData& p = GameData::Player();
    p.SoulStorage += amount;
    // The soul statistic is kept here for stored souls; IncreaseSoul adds nothing to it.
    p.Record.SoulSum += amount;
    Events::OnSoulStorageChange.Invoke();
    Events::OnSoulStorageIncrease.Invoke(amount);
}

bool PlayerManager::ReduceSoulStorage(BFN amount) {
    Data::PlayerData& p = GameData::Player();
    if (!IsPrice(amount) || p.SoulStorage < amount) return false;
    p.SoulStorage -= amount;
    Events::OnSoulStorageReduce.Invoke(amount);
    Events::OnSoulStorageChange.Invoke();
    return true;
}

void PlayerManager::IncreaseSoul(BFN amount) {
    GameData::Player().Soul += amount;
    // PlayerObj recalculates damage on this event, so Soul must be changed first.
    Events::OnSoulChange.Invoke();
    Events::OnSoulIncrease.Invoke(amount);
}

bool PlayerManager::ReduceSoul(BFN amount) {
    Data::PlayerData& p = GameData::Player();
    if (!IsPrice(amount) || p.Soul < amount) return false;
    p.Soul -= amount;
    Events::OnSoulReduce.Invoke(amount);
    Events::OnSoulChange.Invoke();
    return true;
}

void PlayerManager::IncreaseSkillPoint(std::int32_t amount) {
    Data::PlayerData& p = GameData::Player();
    amount = SaturatingAdd(p.SkillPoint, amount, "skill points");
    // Adds the credited amount, not the requested one. The sum has its own limit, and reaching it
    // does not reduce the points granted.
    SaturatingAdd(p.Record.SkillPointSum, amount, "the skill point sum");
    Events::OnSkillPointChange.Invoke();
    Events::OnSkillPointIncrease.Invoke(amount);
}

bool PlayerManager::ReduceSkillPoint(std::int32_t amount) {
    Data::PlayerData& p = GameData::Player();
    if (amount < 0 || p.SkillPoint < amount) return false;
    p.SkillPoint -= amount;
    Events::OnSkillPointReduce.Invoke(amount);
    Events::OnSkillPointChange.Invoke();
    return true;
}

void PlayerManager::RecoverIncrease(std::int32_t value, bool ignoreLimit) {
    Data::PlayerData& p = GameData::Player();
    // This branch may pass MaxEnergy and is the one that sends OnEnergyRecover, on which PlayerObj
    // shows its recovery effect.
    if (ignoreLimit) {
        SaturatingAdd(p.CurrentEnergy, value, "energy");
        Events::OnEnergyChange.Invoke();
        Events::OnEnergyRecover.Invoke();
        return;
    }
    // Keeps energy that already exceeds the maximum. Without it, 120 of 100 plus 10 would be cut
    // to 100 by the min below.
    if (p.CurrentEnergy >= p.MaxEnergy) return;
    p.CurrentEnergy = std::min(p.CurrentEnergy + value, p.MaxEnergy);
    Events::OnEnergyChange.Invoke();
}

void PlayerManager::ReduceEnergy(std::int32_t value) {
    Data::PlayerData& p = GameData::Player();
    // With no energy left nothing changes, so no event goes out.
    if (p.CurrentEnergy <= 0) return;
    p.CurrentEnergy -= value;
    Events::OnEnergyChange.Invoke();
}

void PlayerManager::ChangeExp(BFN exp) {
    Data::PlayerData& p = GameData::Player();
    p.CurrentExp += exp;
    p.Record.ExpSum += exp;
    if (p.CurrentExp >= p.LvUpExp) {
        const Cfg::TbGlobal& g = Cfg::ConfigTable::Global();
        // The old threshold has to be subtracted before LvUpExp is replaced. With 90 experience, a
        // threshold of 100 and a gain of 250, 240 remain, even if that already meets the next
        // threshold.
        p.CurrentExp -= p.LvUpExp;
        SaturatingAdd(p.Level, 1, "the level");
        // Reads the raised Level, so it must follow the increment.
        p.LvUpExp = GameFormula::GetLvUpExp(BFN(static_cast<double>(p.Level)));
        // With an interval of 5, levels 5, 10 and 15 each give a point. Both intervals must be
        // nonzero, as they are divisors.
        if (p.Level % g.AddTalentPointInterval() == 0) SaturatingAdd(p.TalentPoint, 1, "talent points");
        if (p.Level % g.AddSkillPointInterval() == 0) IncreaseSkillPoint(1);
        p.Record.Lv = p.Level;
        if (showLevelUpText) showLevelUpText("升级");
        PlayLvUp();
        // Sent after the new level, threshold and points are in place, because PlayerObj
        // recalculates damage and maximum energy from it.
        Events::OnLevelUp.Invoke();
    }
    Events::OnExpChange.Invoke();
}

void PlayerManager::TapAttack() {
    if (GameData::Player().CurrentEnergy <= 0) return;
    if (heroTapDamage) heroTapDamage();
    // Makes PlayerObj use TapDamage instead of AutoDamage for normal hits.
    GameData::IsTapping = true;
}

bool PlayerManager::CanUseAPAttack() const {
    // Calling an empty std::function throws, so the hook is tested first; without a hero the
    // answer is false.
    return heroIsAttacking && heroIsAttacking();
}

bool PlayerManager::CriticalCheck() const {
    float chance = GameData::Player().GetAffixValue(Cfg::Players::PlayerAffix::CriticalChance);
    // A draw equal to the chance counts as critical.
    return GameFormula::Random().Value() <= chance;
}

void PlayerManager::SkillLevelUp(std::size_t index) {
    Data::PlayerData& p = GameData::Player();
    // A bad index throws here, before the lock is closed or a point is spent.
    Data::Model::SkillData& skill = p.SkillList.at(index);
    if (!canUseSkillPoint || skill.lvUpPoint > p.SkillPoint) {
        PlayPayFail();
        return;
    }
    {
        // The inner block ends before OnSkillLvUp is sent, so a handler of that event finds the
        // lock open again.
        canUseSkillPoint = false;
        LockGuard release{canUseSkillPoint};
        PlayPaySuccess();
        ReduceSkillPoint(skill.lvUpPoint);
        skill.Level += 1;
        skill.Value += skill.lvUpValue;
        skill.Duration += skill.lvUpDuration;
        skill.Energy += skill.lvUpEnergy;
        // Runs after the points and the skill have changed, so the save holds both. A set hook
        // replaces the SaveManager call.
        if (saveWithoutCloud)
            saveWithoutCloud();
        else if (SystemModule::SaveManager* saver = SystemModule::SaveManager::Instance())
            saver->Save(false);
    }
    Events::OnSkillLvUp.Invoke();
}

}  // namespace Player
