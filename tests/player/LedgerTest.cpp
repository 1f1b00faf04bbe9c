/*
 * Checks the rules by which PlayerManager changes the player's balances, experience, energy and
 * skills. Each test writes a starting state straight into the global player data, calls the
 * manager, then compares the new state with the events an EventLog heard on the way. The order of
 * those events is part of what is checked, and a refused call must leave both balances and log
 * untouched. Saving is replaced by a counter. Events, game data and scene are shared by the whole
 * process, so the fixture clears all three after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Player/PlayerManager.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

using Core::EventSystem::Callback;
using Core::EventSystem::Events;
using Data::GameData;
using Player::PlayerManager;

namespace {

// Writes the name (and amount) of every ledger event it hears.
class EventLog {
public:
    // The handlers capture this, so the log must stay at its address for as long as the events
    // hold them. The fixture keeps it on the heap and resets the events before it is destroyed.
    EventLog() {
        Watch(Events::OnMoneyChange, "MoneyChange");
        Watch(Events::OnMoneyIncrease, "MoneyIncrease");
        Watch(Events::OnMoneyReduce, "MoneyReduce");
        Watch(Events::OnDiamondChange, "DiamondChange");
        Watch(Events::OnDiamondIncrease, "DiamondIncrease");
        Watch(Events::OnDiamondReduce, "DiamondReduce");
        Watch(Events::OnSoulStorageChange, "SoulStorageChange");
        Watch(Events::OnSoulStorageIncrease, "SoulStorageIncrease");
        Watch(Events::OnSoulStorageReduce, "SoulStorageReduce");
        Watch(Events::OnSoulChange, "SoulChange");
        Watch(Events::OnSoulIncrease, "SoulIncrease");
        Watch(Events::OnSoulReduce, "SoulReduce");
        Watch(Events::OnSkillPointChange, "SkillPointChange");
        Watch(Events::OnSkillPointIncrease, "SkillPointIncrease");
        Watch(Events::OnSkillPointReduce, "SkillPointReduce");
        Watch(Events::OnEnergyChange, "EnergyChange");
        Watch(Events::OnEnergyRecover, "EnergyRecover");
        Watch(Events::OnLevelUp, "LevelUp");
        Watch(Events::OnExpChange, "ExpChange");
        Watch(Events::OnSkillLvUp, "SkillLvUp");
    }
    std::vector<std::string> seen;

private:
    void Watch(Core::EventSystem::GameEvent<>& e, std::string name) {
        e.Add(Callback<>([this, name] { seen.push_back(name); }));
    }
    // The cast drops any fraction, so an amount of 2.5 would be logged as 2. Tests that compare
    // amounts use whole numbers.
    void Watch(Core::EventSystem::GameEvent<BFN>& e, std::string name) {
        e.Add(Callback<BFN>(
            [this, name](BFN a) { seen.push_back(name + "(" + std::to_string(static_cast<int>(a)) + ")"); }));
    }
    void Watch(Core::EventSystem::GameEvent<int>& e, std::string name) {
        e.Add(Callback<int>([this, name](int a) { seen.push_back(name + "(" + std::to_string(a) + ")"); }));
    }
};

class LedgerTest : public ::testing::Test {
protected:
    // The save data goes in before the manager is created, and the log comes last, so it hears
    // nothing raised during setup.
    void SetUp() override {
        GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>();
        ledger = engine::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        ledger->saveWithoutCloud = [this] { ++saves; };
        log = std::make_unique<EventLog>();
    }
    void TearDown() override {
        Events::Reset();
        GameData::Reset();
        engine::SceneManager::Reset();
    }
    Data::PlayerData& p() { return GameData::Player(); }

    // Not owned here: the object belongs to the scene, and the pointer must not be used after
    // SceneManager::Reset.
    PlayerManager* ledger = nullptr;
    std::unique_ptr<EventLog> log;
    int saves = 0;
};

using Strings = std::vector<std::string>;

TEST_F(LedgerTest, EachMethodRaisesItsEventsInItsOrder) {
    struct Case {
        const char* name;
        std::function<void(PlayerManager&)> call;
        Strings events;
    };
    // The order isn't uniform and can't be derived from one rule: spending money raises the amount
    // first, spending diamonds raises the change first. Listeners may depend on either, so a
    // shared helper for these methods would have to keep each order as listed.
    const std::vector<Case> cases{
        {"IncreaseMoney",
         [](PlayerManager& m) { m.IncreaseMoney(BFN(5)); },
         {"MoneyIncrease(5)", "MoneyChange"}},
        {"ReduceMoney", [](PlayerManager& m) { m.ReduceMoney(BFN(5)); }, {"MoneyReduce(5)", "MoneyChange"}},
        {"IncreaseDiamond",
         [](PlayerManager& m) { m.IncreaseDiamond(3); },
         {"DiamondIncrease(3)", "DiamondChange"}},
        {"ReduceDiamond",
         [](PlayerManager& m) { m.ReduceDiamond(3); },
         {"DiamondChange", "DiamondReduce(3)"}},
        {"IncreaseSoulStorage",
         [](PlayerManager& m) { m.IncreaseSoulStorage(BFN(2)); },
         {"SoulStorageChange", "SoulStorageIncrease(2)"}},
        {"ReduceSoulStorage",
         [](PlayerManager& m) { m.ReduceSoulStorage(BFN(2)); },
         {"SoulStorageReduce(2)", "SoulStorageChange"}},
        {"IncreaseSoul", [](PlayerManager& m) { m.IncreaseSoul(BFN(2)); }, {"SoulChange", "SoulIncrease(2)"}},
        {"ReduceSoul", [](PlayerManager& m) { m.ReduceSoul(BFN(2)); }, {"SoulReduce(2)", "SoulChange"}},
        {"IncreaseSkillPoint",
         [](PlayerManager& m) { m.IncreaseSkillPoint(1); },
         {"SkillPointChange", "SkillPointIncrease(1)"}},
        {"ReduceSkillPoint",
         [](PlayerManager& m) { m.ReduceSkillPoint(1); },
         {"SkillPointReduce(1)", "SkillPointChange"}},
        {"RecoverIncrease", [](PlayerManager& m) { m.RecoverIncrease(5, false); }, {"EnergyChange"}},
        {"RecoverIncrease ignoring the cap",
         [](PlayerManager& m) { m.RecoverIncrease(5, true); },
         {"EnergyChange", "EnergyRecover"}},
        {"ReduceEnergy", [](PlayerManager& m) { m.ReduceEnergy(1); }, {"EnergyChange"}},
        {"ChangeExp without a level", [](PlayerManager& m) { m.ChangeExp(BFN(1)); }, {"ExpChange"}},
    };
    for (const Case& c : cases) {
        // Every balance is refilled for each case, because the calls before it have changed them.
        // 10 covers each spend in the table, and a threshold of 100 keeps one point of experience
        // from causing a level up.
        p().Money = BFN(10);
        p().Diamond = 10;
        p().SoulStorage = BFN(10);
        p().Soul = BFN(10);
        p().SkillPoint = 10;
        p().CurrentEnergy = 10;
        p().MaxEnergy = 100;
        p().LvUpExp = BFN(100);
        log->seen.clear();
        c.call(*ledger);
        EXPECT_EQ(log->seen, c.events) << c.name;
    }
}

TEST_F(LedgerTest, ASpendBeyondTheBalanceIsRefusedAndChangesNothing) {
    p().Money = BFN(10);
    p().Diamond = 4;
    p().SoulStorage = BFN(1);
    p().Soul = BFN(1);
    p().SkillPoint = 2;
    // Each price is just above its balance, by as little as half a unit, so rounding to whole
    // numbers before the comparison would show up here.
    EXPECT_FALSE(ledger->ReduceMoney(BFN(10.5)));
    EXPECT_FALSE(ledger->ReduceDiamond(5));
    EXPECT_FALSE(ledger->ReduceSoulStorage(BFN(2)));
    EXPECT_FALSE(ledger->ReduceSoul(BFN(1.5)));
    EXPECT_FALSE(ledger->ReduceSkillPoint(3));
    EXPECT_TRUE(log->seen.empty());
    EXPECT_EQ(p().Money, BFN(10));
    EXPECT_EQ(p().Diamond, 4);
    EXPECT_EQ(p().SoulStorage, BFN(1));
    EXPECT_EQ(p().Soul, BFN(1));
    EXPECT_EQ(p().SkillPoint, 2);

    // A price equal to the balance is allowed and leaves exactly zero.
    EXPECT_TRUE(ledger->ReduceMoney(BFN(10)));
    EXPECT_EQ(p().Money, BFN::ZERO);
}

TEST_F(LedgerTest, ANegativeOrNaNPriceIsRefusedAndCreditsNothing) {
    struct Case {
        const char* name;
        std::function<bool(PlayerManager&)> call;
    };
    // Subtracting a negative price would add to the balance: 10 - (-5) = 15. NaN compares false
    // with everything, so a lone "price greater than balance" check would let it through and turn
    // the balance into NaN.
    const BFN negative = BFN::ZERO - BFN(5);
    const BFN nan(std::nan(""), 0);
    const std::vector<Case> cases{
        {"ReduceMoney", [&](PlayerManager& m) { return m.ReduceMoney(negative); }},
        {"ReduceMoney NaN", [&](PlayerManager& m) { return m.ReduceMoney(nan); }},
        {"ReduceSoulStorage", [&](PlayerManager& m) { return m.ReduceSoulStorage(negative); }},
        {"ReduceSoulStorage NaN", [&](PlayerManager& m) { return m.ReduceSoulStorage(nan); }},
        {"ReduceSoul", [&](PlayerManager& m) { return m.ReduceSoul(negative); }},
        {"ReduceSoul NaN", [&](PlayerManager& m) { return m.ReduceSoul(nan); }},
        {"ReduceDiamond", [](PlayerManager& m) { return m.ReduceDiamond(-5); }},
        {"ReduceSkillPoint", [](PlayerManager& m) { return m.ReduceSkillPoint(-5); }},
    };
    for (const Case& c : cases) {
        p().Money = BFN(10);
        p().Diamond = 10;
        p().SoulStorage = BFN(10);
        p().Soul = BFN(10);
        p().SkillPoint = 10;
        // Cleared per case so that a stray event is blamed on the call that raised it.
        log->seen.clear();
        EXPECT_FALSE(c.call(*ledger)) << c.name;
        EXPECT_TRUE(log->seen.empty()) << c.name;
        EXPECT_EQ(p().Money, BFN(10)) << c.name;
        EXPECT_EQ(p().Diamond, 10) << c.name;
        EXPECT_EQ(p().SoulStorage, BFN(10)) << c.name;
        EXPECT_EQ(p().Soul, BFN(10)) << c.name;
        EXPECT_EQ(p().SkillPoint, 10) << c.name;
    }
    // A zero price is still a price.
    EXPECT_TRUE(ledger->ReduceSoul(BFN::ZERO));
}

TEST_F(LedgerTest, GainsKeepTheLifetimeStatistics) {
    ledger->IncreaseMoney(BFN(7));
    ledger->IncreaseSoulStorage(BFN(3));
    ledger->IncreaseSkillPoint(2);
    // Soul and soul storage are separate balances, and only gains in storage count towards
    // SoulSum. It therefore stays at 3 although 4 souls are added here.
    ledger->IncreaseSoul(BFN(4));
    EXPECT_EQ(p().Record.MoneySum, BFN(7));
    EXPECT_EQ(p().Record.SoulSum, BFN(3));
    EXPECT_EQ(p().Record.SkillPointSum, 2);
    EXPECT_EQ(p().Soul, BFN(4));
}

// A signed gift of 2147483647 diamonds on a balance of 510 once left -2147483139.
TEST_F(LedgerTest, CountersStopAtTheirLargestValueInsteadOfWrapping) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    p().Diamond = 510;
    ledger->IncreaseDiamond(kMax);
    EXPECT_EQ(p().Diamond, kMax);
    // The event carries what was really credited, not what was asked for: from 510 there is room
    // for 2147483647 - 510 = 2147483137.
    EXPECT_EQ(log->seen, (std::vector<std::string>{"DiamondIncrease(" + std::to_string(kMax - 510) + ")",
                                                   "DiamondChange"}));
    ledger->IncreaseDiamond(1);
    EXPECT_EQ(p().Diamond, kMax);

    p().SkillPoint = kMax - 1;
    // The lifetime sum starts at the limit while the balance is one below it, so each has to be
    // capped on its own.
    p().Record.SkillPointSum = kMax;
    ledger->IncreaseSkillPoint(5);
    EXPECT_EQ(p().SkillPoint, kMax);
    EXPECT_EQ(p().Record.SkillPointSum, kMax);

    p().CurrentEnergy = kMax;
    // Passing true ignores MaxEnergy, which leaves the integer limit as the only bound.
    ledger->RecoverIncrease(3, true);
    EXPECT_EQ(p().CurrentEnergy, kMax);

    // A level up at the largest level keeps the level and the talent points where they are.
    p().Level = kMax;
    p().TalentPoint = kMax;
    // Two points against a threshold of one force a level up.
    p().LvUpExp = BFN(1);
    ledger->ChangeExp(BFN(2));
    EXPECT_EQ(p().Level, kMax);
    EXPECT_EQ(p().TalentPoint, kMax);
}

TEST_F(LedgerTest, EnergyCapAndDebt) {
    p().MaxEnergy = 10;
    p().CurrentEnergy = 8;
    // 8 + 5 is cut to the maximum of 10. With true the maximum is ignored, so the later call goes
    // from 10 to 15.
    ledger->RecoverIncrease(5, false);
    EXPECT_EQ(p().CurrentEnergy, 10);
    log->seen.clear();
    ledger->RecoverIncrease(5, false);  // at the cap: nothing, not even an event
    EXPECT_TRUE(log->seen.empty());
    ledger->RecoverIncrease(5, true);
    EXPECT_EQ(p().CurrentEnergy, 15);

    p().CurrentEnergy = 1;
    // Any positive energy is enough to pay, even when the cost is higher: 1 - 5 leaves a debt of
    // -4. Once in debt, a further cost is refused without an event, so the debt can't grow.
    ledger->ReduceEnergy(5);
    EXPECT_EQ(p().CurrentEnergy, -4);
    log->seen.clear();
    ledger->ReduceEnergy(1);
    EXPECT_EQ(p().CurrentEnergy, -4);
    EXPECT_TRUE(log->seen.empty());
    // Recovery pays off the debt first: -4 + 6 = 2.
    ledger->RecoverIncrease(6, false);
    EXPECT_EQ(p().CurrentEnergy, 2);
}

TEST_F(LedgerTest, ExperienceRaisesAtMostOneLevelPerCall) {
    const Cfg::TbGlobal& g = Cfg::ConfigTable::Global();
    p().Level = 1;
    p().LvUpExp = BFN(9);
    // 20 points against a threshold of 9 give level 2 and leave 11. The next threshold becomes 30,
    // while the lifetime sum records the full 20 rather than what is left.
    ledger->ChangeExp(BFN(20));
    EXPECT_EQ(p().Level, 2);
    EXPECT_EQ(p().CurrentExp, BFN(11));
    EXPECT_EQ(p().LvUpExp, BFN(30));
    EXPECT_EQ(p().Record.Lv, 2);
    EXPECT_EQ(p().Record.ExpSum, BFN(20));
    // Whether level 2 grants a skill point depends on the configured interval, so the expected
    // events are built from it. The grant comes before LevelUp, and ExpChange closes the call.
    const bool skillPointAt2 = 2 % g.AddSkillPointInterval() == 0;
    Strings expected;
    if (skillPointAt2) expected = {"SkillPointChange", "SkillPointIncrease(1)"};
    expected.push_back("LevelUp");
    expected.push_back("ExpChange");
    EXPECT_EQ(log->seen, expected);
    EXPECT_EQ(p().SkillPoint, skillPointAt2 ? 1 : 0);

    // Lowering the threshold to 5 makes the 11 left over enough for another level. Surplus isn't
    // spent until the next call, and a gain of zero is enough to trigger it: 11 - 5 = 6.
    p().LvUpExp = BFN(5);
    log->seen.clear();
    ledger->ChangeExp(BFN::ZERO);  // the surplus suffices for the next level
    EXPECT_EQ(p().Level, 3);
    EXPECT_EQ(p().CurrentExp, BFN(6));
}

TEST_F(LedgerTest, ALevelOnBothIntervalsGrantsATalentAndASkillPoint) {
    const Cfg::TbGlobal& g = Cfg::ConfigTable::Global();
    // The product is divisible by both intervals. Starting one level below it means a single point
    // of experience lands exactly there, and neither grant may shut out the other.
    const int both = g.AddTalentPointInterval() * g.AddSkillPointInterval();
    p().Level = both - 1;
    p().LvUpExp = BFN(1);
    ledger->ChangeExp(BFN(1));
    EXPECT_EQ(p().Level, both);
    EXPECT_EQ(p().TalentPoint, 1);
    EXPECT_EQ(p().SkillPoint, 1);
    EXPECT_EQ(p().Record.SkillPointSum, 1);
}

TEST_F(LedgerTest, TapNeedsEnergy) {
    int speedUps = 0;
    // Stands in for the hero's reaction, so the count shows how many taps were accepted.
    ledger->heroTapDamage = [&] { ++speedUps; };
    // Zero energy isn't enough: the tap must neither reach the hero nor set the tapping flag. A
    // single point is.
    p().CurrentEnergy = 0;
    ledger->TapAttack();
    EXPECT_EQ(speedUps, 0);
    EXPECT_FALSE(GameData::IsTapping);
    p().CurrentEnergy = 1;
    ledger->TapAttack();
    EXPECT_EQ(speedUps, 1);
    EXPECT_TRUE(GameData::IsTapping);
}

TEST_F(LedgerTest, SkillLevelUpPaysTheQuoteSavesOnceAndRaisesOnce) {
    p().SkillList.resize(1);
    // The reference stays valid only as long as SkillList isn't resized.
    auto& skill = p().SkillList[0];
    skill.Level = 1;
    skill.Value = 7;
    skill.lvUpValue = 1;
    skill.Energy = 5;
    skill.lvUpEnergy = 1;
    skill.Duration = 30;
    skill.lvUpDuration = 1;
    skill.lvUpPoint = 2;
    p().SkillPoint = 1;

    ledger->SkillLevelUp(0);  // too few points: refused, nothing changes
    EXPECT_EQ(skill.Level, 1);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(log->seen.empty());

    p().SkillPoint = 3;
    // Costs two of three points. Each value grows by its own step: 7 to 8, 5 to 6, 30 to 31. The
    // two payment events come before SkillLvUp, so listeners to the payment run before the level
    // up is announced.
    ledger->SkillLevelUp(0);
    EXPECT_EQ(skill.Level, 2);
    EXPECT_EQ(skill.Value, 8);
    EXPECT_EQ(skill.Energy, 6);
    EXPECT_EQ(skill.Duration, 31);
    EXPECT_EQ(p().SkillPoint, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(log->seen, (Strings{"SkillPointReduce(2)", "SkillPointChange", "SkillLvUp"}));
    // The flag that blocks a second purchase has to be released again, or no skill could be raised
    // after this one.
    EXPECT_TRUE(ledger->canUseSkillPoint);
}

TEST_F(LedgerTest, ASecondSkillPurchaseFromInsideTheFirstIsRefused) {
    p().SkillList.resize(1);
    p().SkillList[0].lvUpPoint = 1;
    p().SkillPoint = 5;
    // Paying raises this event while the first purchase is still running, so the listener calls
    // back into SkillLevelUp. Without the guard the nested call would pay as well, and again from
    // its own event, until the five points were gone. With it, one level is bought for one point.
    Events::OnSkillPointChange.Add(Callback<>([this] { ledger->SkillLevelUp(0); }));
    ledger->SkillLevelUp(0);
    EXPECT_EQ(p().SkillList[0].Level, 1);
    EXPECT_EQ(p().SkillPoint, 4);
}

TEST_F(LedgerTest, CriticalCheckIsARollAtMostTheChance) {
    // The fixed roll fails against 0.2. The buff raises the chance to 0.25, equal to the roll,
    // which counts as a hit.
    GameFormula::Random().Set([] { return 0.25f; });
    p().AffixDict[Cfg::Players::PlayerAffix::CriticalChance] = 0.2f;
    EXPECT_FALSE(ledger->CriticalCheck());
    p().BuffAffixDict[Cfg::Players::PlayerAffix::CriticalChance] = 0.05f;  // buffs count too
    EXPECT_TRUE(ledger->CriticalCheck());
    // The random source is shared and TearDown doesn't touch it, so the fixed roll is removed here
    // before it reaches other tests.
    GameFormula::Random().Set({});
}

TEST_F(LedgerTest, SoundsPlayOnTheScenesAudioManager) {
    AudioManager* audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    // The clips need no sound data, as only the name of the last one played is compared.
    for (auto [clip, name] :
         {std::pair{&audio->LevelUp, "LevelUp"}, std::pair{&audio->PaySuccess, "PaySuccess"},
          std::pair{&audio->PayFail, "PayFail"}})
        *clip = std::make_shared<engine::AudioClip>(name, nullptr);
    p().SkillList.resize(1);
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* clip;
    };
    // The cases share one player and run in order: the paid case relies on the price of 2 set by
    // the refused one. SkillPoint is set explicitly each time, since the level up before may have
    // granted a point.
    const std::vector<Case> cases{
        {"level-up",
         [this] {
             p().LvUpExp = BFN(1);
             ledger->ChangeExp(BFN(1));
         },
         "LevelUp"},
        {"refused skill level",
         [this] {
             p().SkillList[0].lvUpPoint = 2;
             p().SkillPoint = 1;
             ledger->SkillLevelUp(0);
         },
         "PayFail"},
        {"paid skill level",
         [this] {
             p().SkillPoint = 2;
             ledger->SkillLevelUp(0);
         },
         "PaySuccess"},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(audio->seSrc.LastPlayedClip(), c.clip) << c.name;
    }
    // Drops the scene with its AudioManager before audio is closed, so audio and ledger both
    // dangle from here on. TearDown resets the scene a second time.
    engine::SceneManager::Reset();
    engine::Audio::Close();
}

}  // namespace
