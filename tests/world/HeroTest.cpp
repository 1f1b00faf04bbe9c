/*
 * Drives the hero's state machine through a running battle and checks swings, taps, dashes,
 * marches, the special attack, reincarnation and the buff aura. The fixture starts the battle in
 * SetUp and gives the live enemies so many hit points that no kill disturbs a test. Tests then act
 * through the tap panel, the managers or global events, step frames, and read the result from the
 * animator's clip name, the machine's state and the player's energy. Since states and clips change
 * only as frames run, an action is usually followed by a Step or NextClip before its effect is
 * read.
 */
#include "BattleTestSupport.h"
#include "Cfg/ConfigTable.h"
#include "Effect/TextEffects.h"
#include "Enemy/EnemyObject.h"
#include "Player/PlayerObj.h"
#include "Player/PlayerStateMachine.h"
#include "Player/State/PlayerState_Attack.h"
#include "Player/State/PlayerState_Dash.h"
#include "Player/State/PlayerState_Run.h"
#include "Player/TapPanel.h"
#include "SystemModule/SkillManager.h"
#include "engine/render/Animator.h"
#include "engine/render/WorldText.h"

namespace {

using Player::PlayerStateMachine;
using SystemModule::MoveManager;

// The battle is already running when a test body begins, so tests change the live record rather
// than prepare one.
class HeroTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle();
        machine = ledger->playerStateMachine;
        // A fatal failure in SetUp keeps gtest from running the test body, so the bodies may use
        // machine without checking it.
        ASSERT_NE(machine, nullptr);
        animator = machine->Owner().GetComponent<engine::Animator>();
        tap = Active<Player::TapPanel>().front();
        // Nothing on the field dies in these tests: the hero swings at a wall.
        for (auto* enemy : Enemy::EnemyManager::Instance()->LiveEnemies()) {
            // Only the enemies alive now are changed. That is enough, because without a death no
            // replacement is spawned during the test.
            enemy->MutableEnemyData().Hp = BFN(1e300);
            enemy->MutableEnemyData().MaxHP = BFN(1e300);
        }
    }
    void TapField() { tap->Tap({540, 1150}); }
    // The tap texts floating over the field now.
    std::vector<std::string> Floats() {
        std::vector<std::string> texts;
        // Effects without a text label are skipped. The order is the one in which Active returns
        // them.
        for (auto* effect : Active<Effect::FloatText>())
            if (auto* label = effect->Owner().GetComponentInChildren<engine::WorldText>()) texts.push_back(label->Text());
        return texts;
    }
    // Runs frames until the hero has reached its first enemy and swings.
    void UntilAttacking() {
        // The limit of 1800 frames turns a hero who never arrives into a failed assertion instead
        // of an endless loop. The assertion returns from this helper only; the calling test goes
        // on.
        for (int i = 0; i < 60 * 30 && !machine->IsAttack(); ++i) Step(1);
        ASSERT_TRUE(machine->IsAttack());
    }
    std::string Clip() const { return animator->CurrentClipName(); }
    // Frames until the current clip changes; returns the new one.
    std::string NextClip() {
        // Copied before stepping, since Clip() follows the animator. After 600 frames without a
        // change the old name comes back and the caller's comparison fails. A clip that restarts
        // under its own name is not seen as a change.
        const std::string now = Clip();
        for (int i = 0; i < 600 && Clip() == now; ++i) Step(1);
        return Clip();
    }

    PlayerStateMachine* machine = nullptr;
    engine::Animator* animator = nullptr;
    Player::TapPanel* tap = nullptr;
};

TEST_F(HeroTest, TheSwingCycleRunsThroughItsClipsInTurn) {
    UntilAttacking();
    // One frame lets the animator take up the clip of the state just entered.
    Step(1);
    EXPECT_EQ(Clip(), "Attack1");
    EXPECT_EQ(NextClip(), "Attack2");
    EXPECT_EQ(NextClip(), "Attack3");
    // After the third swing the cycle wraps to the first.
    EXPECT_EQ(NextClip(), "Attack1");
}

// Each swing starts where the last one ran past its end, so the hero hits as often on a phone at 30
// frames a second as at 60: each swing used to last a whole number of frames, a loss wherever the
// attack speed (here from an artifact's bonus) makes a swing end between two frames.
TEST_F(HeroTest, TheHeroSwingsAsOftenAtThirtyFramesASecondAsAtSixty) {
    P().AffixDict[Cfg::Players::PlayerAffix::AttackSpeed] = 0.37f;
    UntilAttacking();
    // Counts clip changes, which equal swings because neighbouring swings use different clips. The
    // frame count is rounded, as the quotient of two floats may fall just short of the whole
    // number: 20 seconds are 1200 frames at 1/60 and 600 at 1/30.
    auto swingsIn = [&](float seconds, float step) {
        int swings = 0;
        std::string clip = Clip();
        for (int i = 0; i < std::lround(seconds / step); ++i) {
            engine::Frame::Step(step);
            if (Clip() != clip) ++swings;
            clip = Clip();
        }
        return swings;
    };
    swingsIn(1, kFrame);  // into the cycle
    const int atSixty = swingsIn(20, 1.0f / 60);
    // With more than twenty swings in the window, a small loss per swing adds up to more than the
    // tolerance of one below.
    EXPECT_GT(atSixty, 20);
    // One swing of difference is allowed because a window may open and close in the middle of a
    // swing.
    EXPECT_NEAR(swingsIn(20, 1.0f / 30), atSixty, 1);
    EXPECT_NEAR(swingsIn(20, 1.0f / 20), atSixty, 1);
}

TEST_F(HeroTest, ATappedSwingCostsOneEnergyHoweverManyTapsFellIntoIt) {
    UntilAttacking();
    Step(1);
    int tapAttacks = 0;
    Core::EventSystem::Events::OnTapAttack.Add(Core::EventSystem::Callback<>([&] { ++tapAttacks; }));
    P().CurrentEnergy = 50;
    // Three taps within one swing: each floats its text, yet the swing is charged once.
    TapField();
    TapField();
    TapField();
    EXPECT_FLOAT_EQ(animator->speed, Cfg::ConfigTable::Global().TapAttackSpeed());
    EXPECT_EQ(Floats(), (std::vector<std::string>{"能量-1", "能量-1", "能量-1"}));
    // The energy is read after the tapped swing has ended: 50 - 1 = 49.
    NextClip();
    EXPECT_EQ(P().CurrentEnergy, 49);
    EXPECT_EQ(tapAttacks, 1);
    // The next, untapped swing restores energy instead.
    NextClip();
    EXPECT_EQ(P().CurrentEnergy, 49 + Cfg::ConfigTable::Global().AutoAttackRecoverEnergy());
}

TEST_F(HeroTest, ATapWithoutEnergySaysSoAndChangesNothing) {
    UntilAttacking();
    P().CurrentEnergy = 0;
    // Kept to show that a refused tap does not speed up the swing.
    const float speed = animator->speed;
    TapField();
    EXPECT_FALSE(Data::GameData::IsTapping);
    EXPECT_FLOAT_EQ(animator->speed, speed);
    EXPECT_EQ(Floats(), (std::vector<std::string>{"能量不足"}));
    // It grows to twice its size, where a tap that spent energy stays at its own.
    Advance(0.35f);
    const auto texts = Active<Effect::FloatText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts.front()->Owner().LocalScale().x, 2, 1e-3);
}

TEST_F(HeroTest, ATapDashesAMarchingHeroOnceAndNotAnAttackingOne) {
    int dashes = 0;
    // Adding the flag counts only the march starts that are dashes; ordinary starts add 0.
    Core::EventSystem::Events::OnMoveStart.Add(
        Core::EventSystem::Callback<bool, std::function<void()>>([&](bool isDash, std::function<void()>) { dashes += isDash; }));
    auto* move = MoveManager::Instance();
    // The dash needs a hero who is free to walk, so wait up to 300 frames for that before tapping.
    for (int i = 0; i < 300 && !move->CanMove(); ++i) Step(1);
    ASSERT_TRUE(move->IsMove());
    TapField();
    TapField();
    EXPECT_TRUE(move->IsDashing());
    EXPECT_EQ(dashes, 1);
    // The dash flag is set at the tap, while the state machine is given two frames to follow.
    Step(2);
    EXPECT_TRUE(machine->InState<Player::PlayerState_Dash>());
    UntilAttacking();
    // While the hero attacks, the same tap belongs to the swing, so the dash count stays at 1.
    TapField();
    EXPECT_FALSE(move->IsDashing());
    EXPECT_EQ(dashes, 1);
}

TEST_F(HeroTest, AMarchStartedMidSwingWaitsForTheSwingsEnd) {
    UntilAttacking();
    Step(3);
    ASSERT_EQ(Clip(), "Attack1");
    // Sets the record and keeps the same value for the comparison at the end.
    const int energy = P().CurrentEnergy = 10;
    // Somewhere to walk to: the fought enemy steps back.
    Enemy::EnemyManager::Instance()->GetNowEnemy()->Owner().Translate({5, 0, 0});
    MoveManager::Instance()->StartMove();
    Step(1);
    // StartMove has been accepted, but the machine stays in the attack and CanMove stays false
    // until the clip has played out.
    EXPECT_TRUE(machine->IsAttack());
    EXPECT_FALSE(MoveManager::Instance()->CanMove());
    // Run comes directly after Attack1; Attack2 is not begun.
    EXPECT_EQ(NextClip(), "Run");
    EXPECT_TRUE(machine->InState<Player::PlayerState_Run>());
    EXPECT_TRUE(MoveManager::Instance()->CanMove());
    // The swing that ended still restored its energy, once.
    EXPECT_EQ(P().CurrentEnergy, energy + Cfg::ConfigTable::Global().AutoAttackRecoverEnergy());
}

TEST_F(HeroTest, TheReincarnationIsEnteredOnceAndTapsSkillsAndHitsCountForNothingDuringIt) {
    UntilAttacking();
    Core::EventSystem::Events::OnReincarnationStart.Invoke();
    ASSERT_TRUE(machine->IsReincarnation());
    Step(1);
    // A second start event that restarted the clip would throw this progress back, so the later
    // reading has to be greater.
    const float time = animator->NormalizedTime();
    Core::EventSystem::Events::OnReincarnationStart.Invoke();
    Step(1);
    EXPECT_GT(animator->NormalizedTime(), time);  // not restarted
    const int energy = P().CurrentEnergy;
    TapField();
    EXPECT_FALSE(Data::GameData::IsTapping);
    // Outside a reincarnation this skill starts the special attack; here the state must not
    // change.
    SystemModule::SkillManager::Instance()->UseSkill({.SkillKey = "DirectDamage"});
    EXPECT_TRUE(machine->IsReincarnation());
    auto* enemy = Enemy::EnemyManager::Instance()->GetNowEnemy();
    const BFN hp = enemy->EnemyData().Hp;
    auto* box = enemy->Owner().GetComponent<engine::BoxCollider2D>();
    // The hit is handed over directly with the enemy's own collider, so its refusal comes from the
    // hero's state and not from a missed contact.
    EXPECT_FALSE(ledger->playerObj->DamageToEnemy(*box, false));
    EXPECT_EQ(enemy->EnemyData().Hp, hp);
    EXPECT_EQ(P().CurrentEnergy, energy);
}

TEST_F(HeroTest, TheBuffAuraShowsWhileAnyBuffRuns) {
    auto* hero = Active<Player::PlayerObj>().front();
    ASSERT_NE(hero->buffAuraEffect, nullptr) << "the hero template carries the aura";
    EXPECT_FALSE(hero->buffAuraEffect->ActiveSelf());
    using Enums::SkillKey;
    // The buffs are put straight into the record and their events raised by hand, which leaves out
    // the skill manager and its conditions.
    P().BuffDict[SkillKey::TapDamageBuff] = {};
    Core::EventSystem::Events::OnBuffStart.Invoke();
    P().BuffDict[SkillKey::DropMoneyBuff] = {};
    Core::EventSystem::Events::OnBuffStart.Invoke();
    Step(30);
    EXPECT_TRUE(hero->buffAuraEffect->ActiveSelf()) << "a looping aura does not switch itself off";
    // The entry is removed before the event is raised, since the aura's visibility afterwards has
    // to match what the dictionary still holds.
    P().BuffDict.erase(SkillKey::TapDamageBuff);
    Core::EventSystem::Events::OnBuffEnd.Invoke();
    EXPECT_TRUE(hero->buffAuraEffect->ActiveSelf()) << "one buff still runs";
    P().BuffDict.erase(SkillKey::DropMoneyBuff);
    Core::EventSystem::Events::OnBuffEnd.Invoke();
    EXPECT_FALSE(hero->buffAuraEffect->ActiveSelf());
}

TEST_F(HeroTest, OnlyTheDirectDamageSkillStartsTheSpecialAttack) {
    UntilAttacking();
    // A buff skill leaves the machine in its attack state, so the hero does not break off his
    // swing for it.
    SystemModule::SkillManager::Instance()->UseSkill({.SkillKey = "TapDamageBuff"});
    EXPECT_TRUE(machine->IsAttack());
    SystemModule::SkillManager::Instance()->UseSkill({.SkillKey = "DirectDamage"});
    Step(1);
    EXPECT_EQ(Clip(), "SPAttack");
    // Taps are blocked for as long as the special attack's clip plays and accepted again once the
    // normal attack is back.
    EXPECT_TRUE(tap->Blocked());
    NextClip();
    EXPECT_TRUE(machine->IsAttack());
    EXPECT_FALSE(tap->Blocked());
}

}  // namespace
