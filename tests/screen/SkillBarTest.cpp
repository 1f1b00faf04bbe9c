/*
 * Drives the skill bar of the main screen by stepped frames and pointer taps, then checks the
 * boxes, the buff icons and the player's record against each other. SetUp builds the shared state
 * and leaves the screen out, so that a test can first write levels, cooldowns and buffs that the
 * bar must pick up when StartScreen creates it. A tap also runs one frame, so times read after it
 * are one frame short of their full value. Handlers, records and engine objects are global, which
 * is why TearDown resets them between tests.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Cfg/EnumInfo.h"
#include "Core/EventSystem/Events.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Enums/SkillKey.h"
#include "Player/PlayerManager.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/SkillManager.h"
#include "UI/GlobalUI.h"
#include "UI/MainSceneScreen.h"
#include "UI/SkillUIController.h"
#include "UI/TabPanel/LevelUpPanel.h"
#include "engine/app/Frame.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/UISystem.h"
#include "support/BattleField.h"
#include "support/EngineReset.h"
#include "support/HeadlessCanvas.h"

using Core::EventSystem::Events;
using Data::GameData;
using Data::Model::BuffData;
using Enums::SkillKey;

namespace {

// A new game from the shipped tables, the ledger, the skill manager, the shared popups and the real main
// screen on the UI panel; each test changes the record first, then starts the screen. Frames are 1/60 s.
class SkillBarTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    // The order is the contract: the values index both GameData::SkillList() and the bar's
    // skillBoxList through at(). The enum is unscoped over size_t so that it converts to an index
    // without a cast.
    enum Skill : std::size_t { DirectDamage, TapDamageBuff, DropMoneyBuff, FinalDamageBuff, AttackSpeedBuff };

    // The record comes first because the components created afterwards and the tests work on it.
    // The screen is left to StartScreen.
    void SetUp() override {
        GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>(Data::DataUtil::InitData(1767225600));
        // The panel gets its time through this hook, so Frames() advances the UI together with the
        // scene. Unscaled time keeps it independent of the game's time scale.
        engine::FrameHooks::Add(engine::FramePhase::Update, 100, "ui", [] {
            engine::ui::UISystem::GetPanel().Update(engine::Time::UnscaledDeltaTime());
        });
        // Tap() aims at laid-out bounds, so the panel needs a size before anything is tapped. The
        // screenshot test uses a canvas of the same size.
        engine::ui::UISystem::GetPanel().SetSize(1080, 1920);
        audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
        audio->LoadClips();
        ledger = engine::GameObject::Create("PlayerManager")->AddComponent<Player::PlayerManager>();
        engine::GameObject::Create("Managers")->AddComponent<SystemModule::SkillManager>();
        GlobalUI::AddTo(*engine::GameObject::Create("GlobalUI"));
        GameData::Player().Level = 30;  // every skill unlocked unless a test says otherwise
    }
    // Tests add handlers to the static Events that capture their locals by reference. Resetting
    // the events here keeps such a handler from firing in a later test, when those locals no
    // longer exist.
    void TearDown() override {
        ResetEngine();
        Events::Reset();
        Core::RedDot::RedDotSystem::Reset();
        GameData::Reset();
        engine::AudioClip::ClearCache();
        engine::Audio::Close();
    }

    void StartScreen() {
        // Counted before the screen exists, so that a later count can be compared with a state in
        // which the bar has added nothing.
        subscribersBefore = Subscribers();
        screenObject = engine::GameObject::Create("MainSceneScreen");
        screen = MainSceneScreen::AddTo(*screenObject);
        bar = screenObject->GetComponent<SkillUIController>();
        Frames(1);
    }
    static std::size_t Subscribers() {
        return Events::OnLevelUp.Count() + Events::OnSkillLvUp.Count() + Events::OnEnergyChange.Count() +
               Events::OnBuyBuff.Count();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Frame::Step(kFrame);
    }
    // Rounds to whole frames instead of truncating, since a float product may land just under an
    // integer. 14.5 s becomes 870 frames and 0.6 s becomes 36.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
    void Tap(engine::ui::Element& element) {
        auto& panel = engine::ui::UISystem::GetPanel();
        // Layout runs first because an element shown or moved since the last frame would otherwise
        // report old bounds. Press and release both land on the centre, with no frame between
        // them, and the frame that follows lets the screen react.
        panel.Layout();
        const auto r = element.WorldBound();
        const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        panel.PointerDown(at);
        panel.PointerUp(at);
        Frames(1);
    }
    // Returns the live record entry, so writing through it changes what the bar counts down.
    Data::Model::SkillData& SkillAt(Skill s) { return GameData::SkillList().at(s); }
    Tolvane::UI::Library::SkillBox& Box(Skill s) { return *bar->skillBoxList.at(s); }
    std::string Toast() { return GlobalUI::MessageTip()->TipLabel().Text(); }
    std::string LastSound() { return audio->seSrc.LastPlayedClip(); }
    // What the shop does with a bought buff: into the record, announced only when it is new.
    static void BuyBuff(const char* key, float seconds) {
        BuffData buff;
        buff.SkillKey = key;
        buff.SkillType = Enums::SkillType::GoodsBuff;
        // Total and remaining time start equal, so the buff begins at its full length.
        buff.Duration = buff.DurationRemainTime = seconds;
        if (GameData::Player().AddBuff(buff)) Events::OnBuyBuff.Invoke(buff);
    }

    AudioManager* audio = nullptr;
    Player::PlayerManager* ledger = nullptr;
    engine::GameObject* screenObject = nullptr;
    MainSceneScreen* screen = nullptr;
    SkillUIController* bar = nullptr;
    std::size_t subscribersBefore = 0;
};

TEST_F(SkillBarTest, ACastByTapSpendsTheEnergyStartsTheCooldownAndTheBuff) {
    StartScreen();
    ASSERT_EQ(bar->skillBoxList.size(), GameData::SkillList().size());
    auto& skill = SkillAt(TapDamageBuff);
    auto& box = Box(TapDamageBuff);
    EXPECT_EQ(box.EnergyText().Text(), std::to_string(skill.Energy));
    int used = 0;
    Events::OnUseSkill.Add(Core::EventSystem::Callback<>([&] { ++used; }));

    // One more than the cost, because a cast needs energy above the cost, not equal to it. The
    // cast then leaves exactly 1.
    GameData::Player().CurrentEnergy = skill.Energy + 1;
    // The test writes the record directly, so it has to raise the change itself before the box
    // updates its lock.
    Events::OnEnergyChange.Invoke();
    EXPECT_FALSE(box.EnergyLock().Displayed());
    Tap(box.SkillBtn());
    EXPECT_EQ(GameData::Player().CurrentEnergy, 1);
    EXPECT_EQ(LastSound(), "Audio/BtnConfirm2");
    EXPECT_EQ(used, 1);
    EXPECT_TRUE(box.EnergyLock().Displayed()) << "one energy left, short of the cost";
    EXPECT_FALSE(box.SkillBtn().EnabledSelf());
    EXPECT_TRUE(box.CoolDown().Displayed());
    // The frame inside Tap() has already taken 1/60 s off the new cooldown. The label rounds up,
    // so it still shows the full number of seconds: 29.98 would read "30s".
    EXPECT_NEAR(skill.CDRemainTime, skill.CooldownTime - kFrame, 1e-4);
    EXPECT_EQ(box.CoolDownTime().Text(), std::to_string(static_cast<int>(skill.CooldownTime)) + "s");

    const auto& buffs = GameData::Player().BuffDict;
    ASSERT_TRUE(buffs.contains(SkillKey::TapDamageBuff));
    EXPECT_NEAR(buffs.at(SkillKey::TapDamageBuff).DurationRemainTime, skill.Duration - kFrame, 1e-4);
    auto* item = bar->BuffItemFor("TapDamageBuff");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->BuffTime(), std::to_string(static_cast<int>(skill.Duration)) + "秒");
    EXPECT_GT(GameData::Player().GetAffixValue(skill.Affix), 0) << "the buff raises its affix";
}

TEST_F(SkillBarTest, EveryRefusedCastSaysWhyWithThePayFailSoundAndChangesNothing) {
    StartScreen();
    struct Case {
        const char* what;
        Skill skill;
        std::function<void()> arrange;
        const char* toast;
    };
    // The cases run in order on one record, each arranging only what its own refusal needs. Since
    // no cast may succeed, the buff list stays empty and the use counter stays 0 through the whole
    // loop.
    const Case cases[] = {
        {"energy equal to the cost", TapDamageBuff,
         [this] { GameData::Player().CurrentEnergy = SkillAt(TapDamageBuff).Energy; }, "能量不足"},
        {"still cooling down", DropMoneyBuff,
         [this] {
             // Plenty of energy, so that the cooldown is the reason for the refusal and not the
             // cost.
             GameData::Player().CurrentEnergy = 500;
             // Less than one frame, yet still above zero: any remaining time refuses the cast.
             SkillAt(DropMoneyBuff).CDRemainTime = 0.01f;
         },
         "技能冷却中"},
        {"the hero is not swinging", DirectDamage, [] { GameData::Player().CurrentEnergy = 500; },
         SkillUIController::outOfRange},
    };
    int used = 0;
    Events::OnUseSkill.Add(Core::EventSystem::Callback<>([&] { ++used; }));
    for (const Case& c : cases) {
        c.arrange();
        Events::OnEnergyChange.Invoke();
        // Plays a different clip first, so the PayFail sound checked below must come from this
        // case and cannot be left over from the one before.
        audio->PlayBtnCancel();
        const auto energy = GameData::Player().CurrentEnergy;
        const float cooldown = SkillAt(c.skill).CDRemainTime;
        // Called directly instead of through Tap(), which would run a frame and count the cooldown
        // down. Without a frame the cooldown can be compared exactly.
        bar->ClickSkill(c.skill, Box(c.skill));
        EXPECT_EQ(LastSound(), "Audio/PayFail") << c.what;
        EXPECT_EQ(Toast(), c.toast) << c.what;
        EXPECT_EQ(GameData::Player().CurrentEnergy, energy) << c.what;
        EXPECT_EQ(SkillAt(c.skill).CDRemainTime, cooldown) << c.what;
        EXPECT_TRUE(GameData::Player().BuffDict.empty()) << c.what;
        EXPECT_EQ(used, 0) << c.what;
    }
    // At energy equal to the cost the box shows no energy lock, yet the tap is refused.
    EXPECT_FALSE(Box(TapDamageBuff).EnergyLock().Displayed());

    // In range, the direct-damage skill starts the special attack.
    int specials = 0;
    Events::OnSPAttack.Add(Core::EventSystem::Callback<>([&] { ++specials; }));
    // Replaces the ledger's range check. The energy is still the 500 set by the last case, which
    // the refusal did not touch, so the cast below is paid from 500.
    ledger->heroIsAttacking = [] { return true; };
    Tap(Box(DirectDamage).SkillBtn());
    EXPECT_EQ(specials, 1);
    EXPECT_EQ(GameData::Player().CurrentEnergy, 500 - SkillAt(DirectDamage).Energy);
}

TEST_F(SkillBarTest, UnderSkillNoEnergyAnyCastIsFree) {
    // Bought before the screen exists, so the bar cannot have heard the event. Its icon can only
    // come from the record.
    BuyBuff("SkillNoEnergy", 60);
    GameData::Player().CurrentEnergy = 0;
    StartScreen();
    Tap(Box(FinalDamageBuff).SkillBtn());
    EXPECT_EQ(GameData::Player().CurrentEnergy, 0);
    EXPECT_TRUE(GameData::Player().BuffDict.contains(SkillKey::FinalDamageBuff));
    EXPECT_NE(bar->BuffItemFor("SkillNoEnergy"), nullptr) << "the bought buff resumed at start";
}

TEST_F(SkillBarTest, TheCooldownFanTurnsDownToZeroAndFreesTheButton) {
    // The fan shows remaining time over total time, so both are set to 30. After 15 s the value is
    // about 15 / 30 = 0.5, and after 29.5 s the half second left rounds up to "1s".
    SkillAt(TapDamageBuff).CooldownTime = 30;
    SkillAt(TapDamageBuff).CDRemainTime = 30;
    SkillAt(DropMoneyBuff).CDRemainTime = 12.5f;  // from a save
    StartScreen();
    auto& box = Box(TapDamageBuff);
    EXPECT_EQ(Box(DropMoneyBuff).CoolDownTime().Text(), "13s");
    EXPECT_TRUE(box.CoolDown().Displayed());
    EXPECT_EQ(box.CoolDownTime().Text(), "30s");
    Seconds(15);
    EXPECT_NEAR(box.CoolDown().value(), 0.5f, 0.01f);
    EXPECT_FALSE(box.SkillBtn().EnabledSelf());
    Seconds(14.5f);
    EXPECT_EQ(box.CoolDownTime().Text(), "1s");
    EXPECT_FALSE(box.SkillBtn().EnabledSelf());
    // Brings the total to 30.1 s, just past the end. The last frame may carry the remaining time
    // below zero, hence the check for at most 0.
    Seconds(0.6f);
    EXPECT_FALSE(box.CoolDown().Displayed());
    EXPECT_TRUE(box.SkillBtn().EnabledSelf());
    EXPECT_LE(SkillAt(TapDamageBuff).CDRemainTime, 0) << "the record itself counted down";
}

TEST_F(SkillBarTest, LevelLocksOpenAtTheUnlockLevelButNotDuringACooldown) {
    GameData::Player().Level = SkillAt(AttackSpeedBuff).UnlockLevel - 1;
    SkillAt(DropMoneyBuff).CDRemainTime = 10;
    StartScreen();
    auto& locked = Box(AttackSpeedBuff);
    EXPECT_TRUE(locked.LevelLock().Displayed());
    EXPECT_EQ(locked.LevelLock().Text(), "LV " + std::to_string(SkillAt(AttackSpeedBuff).UnlockLevel) + "\n解锁");
    EXPECT_FALSE(locked.SkillBtn().EnabledSelf());
    Frames(2);
    EXPECT_FALSE(locked.SkillBtn().EnabledSelf()) << "its (idle) cooldown routine ended without enabling it";

    // The level is written straight into the record, so the event must follow for the bar to look
    // at its locks again. Opening them must not enable a button whose cooldown still runs.
    GameData::Player().Level = SkillAt(AttackSpeedBuff).UnlockLevel;
    Events::OnLevelUp.Invoke();
    Frames(1);
    EXPECT_FALSE(locked.LevelLock().Displayed());
    EXPECT_TRUE(locked.SkillBtn().EnabledSelf());
    EXPECT_FALSE(Box(DropMoneyBuff).SkillBtn().EnabledSelf()) << "still cooling down";
    Seconds(10.1f);
    EXPECT_TRUE(Box(DropMoneyBuff).SkillBtn().EnabledSelf());
}

TEST_F(SkillBarTest, BuffsCountDownOnThePlayersRecordAndVanishWhenTheyEnd) {
    StartScreen();
    bool recordGoneAtEnd = false;
    int ended = 0;
    // Looks at the record from inside the handler, because only there can the order of removal and
    // announcement be seen.
    Events::OnBuffEnd.Add(Core::EventSystem::Callback<>([&] {
        ++ended;
        recordGoneAtEnd = !GameData::Player().BuffDict.contains(SkillKey::DoubleMoney);
    }));
    BuyBuff("DoubleMoney", 60);
    auto* item = bar->BuffItemFor("DoubleMoney");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->BuffTime(), "60秒");
    Frames(1);
    EXPECT_FALSE(item->BuffIcon().Computed().backgroundImage.Empty()) << "the shop's icon";
    Seconds(1.5f);
    // 91 frames have run since the purchase, about 1.52 s, so 58.48 s are left and the label
    // rounds up to 59.
    EXPECT_EQ(item->BuffTime(), "59秒");

    // Bought again while it runs: the shop renews the record and raises nothing. The list follows the
    // record, so the buff runs the full minute again instead of ending with a copy's time.
    Seconds(48.5f);
    // About 10 s are left here. Renewed to 60, the buff shows 45 after another 15.5 s; without the
    // renewal it would already have ended.
    BuyBuff("DoubleMoney", 60);
    Seconds(15.5f);
    ASSERT_EQ(bar->BuffItemFor("DoubleMoney"), item);
    EXPECT_EQ(item->BuffTime(), "45秒");
    EXPECT_EQ(bar->buffContainer->ChildCount(), 1u) << "one icon per buff";

    // It ends while a panel is up and closed again.
    Tap(*screen->tabButtons.at(0));
    // The clock must keep running behind the open panel. About 44.5 s were left, so some 14.5 s
    // remain when the panel closes and the next 15 s end the buff. Had it paused, the icon would
    // still be there.
    Seconds(30);
    Tap(*screen->tabButtons.at(0));
    Seconds(15);
    EXPECT_EQ(bar->BuffItemFor("DoubleMoney"), nullptr);
    EXPECT_EQ(bar->buffContainer->ChildCount(), 0u);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(recordGoneAtEnd) << "the end is announced after the record is gone";

    // A skill cast again while its buff runs renews it without a second icon.
    GameData::Player().CurrentEnergy = 1000;
    auto& skill = SkillAt(TapDamageBuff);
    bar->ClickSkill(TapDamageBuff, Box(TapDamageBuff));
    Seconds(10);
    // Cleared by hand, since a skill still cooling down would refuse the second cast. The label at
    // the end shows the full duration again, not ten seconds less.
    skill.CDRemainTime = 0;
    Frames(1);
    bar->ClickSkill(TapDamageBuff, Box(TapDamageBuff));
    Frames(1);
    EXPECT_EQ(bar->buffContainer->ChildCount(), 1u);
    EXPECT_EQ(bar->BuffItemFor("TapDamageBuff")->BuffTime(), std::to_string(static_cast<int>(skill.Duration)) + "秒");
}

TEST_F(SkillBarTest, ADisabledBarLeavesNoSubscriptionAndResumesFromTheRecords) {
    SkillAt(TapDamageBuff).CDRemainTime = 20;
    BuyBuff("DoubleMoney", 60);
    StartScreen();
    EXPECT_GT(Subscribers(), subscribersBefore);
    // Taken after the screen's first frame, so it is already a little under 20. With the bar
    // disabled it must stay exactly the same.
    const float cooldown = SkillAt(TapDamageBuff).CDRemainTime;
    screenObject->SetActive(false);
    EXPECT_EQ(Subscribers(), subscribersBefore);
    BuyBuff("TapAttackNoEnergy", 30);  // reaches nothing of the bar
    Seconds(5);
    EXPECT_EQ(SkillAt(TapDamageBuff).CDRemainTime, cooldown) << "no clock runs while disabled";

    screenObject->SetActive(true);
    Frames(1);
    // One buff was shown before the bar was disabled and one was bought meanwhile. Rebuilding from
    // the record must give two icons, without a second one for the first buff.
    EXPECT_EQ(bar->buffContainer->ChildCount(), 2u) << "each running buff once";
    EXPECT_NE(bar->BuffItemFor("TapAttackNoEnergy"), nullptr);
    EXPECT_TRUE(Box(TapDamageBuff).CoolDown().Displayed());
    Seconds(20);
    EXPECT_TRUE(Box(TapDamageBuff).SkillBtn().EnabledSelf());
}

}  // namespace

namespace {

// The main screen over a real battle field, two skills cooling down and two buffs running; written to the
// temp folder to be looked at.
TEST_F(SkillBarTest, ScreenshotDuringABattle) {
    HeadlessCanvas canvas(1080, 1920);
    // The scene is drawn through the canvas's renderer, so the render system has to be uninstalled
    // before the canvas goes out of scope at the end of the test.
    engine::RenderSystem::Install(canvas.Sdl(), false);
    testsupport::BattleField field = testsupport::BuildBattleField("Forest");
    GameData::Player().Level = SkillAt(AttackSpeedBuff).UnlockLevel - 1;
    GameData::Player().CurrentEnergy = 400;
    GameData::Player().MaxEnergy = 420;
    BuyBuff("DoubleMoney", 600);
    StartScreen();
    // Without this the direct-damage tap would be refused as out of range and the picture would
    // show one cooldown fewer.
    ledger->heroIsAttacking = [] { return true; };
    ledger->IncreaseMoney(BFN(3.2e7));
    Tap(Box(DirectDamage).SkillBtn());
    Tap(Box(DropMoneyBuff).SkillBtn());
    Seconds(4.5f);
    canvas.Clear(28, 34, 52);
    // The scene is drawn first and the UI panel over it. The inner block ends the UI renderer's
    // life while the canvas it draws on still exists.
    engine::RenderSystem::Render();
    {
        engine::ui::Renderer renderer(canvas.Sdl());
        renderer.Draw(engine::ui::UISystem::GetPanel());
    }
    engine::RenderSystem::Uninstall();
    const auto file = std::filesystem::temp_directory_path() / "main-screen-skillbar.png";
    EXPECT_EQ(IMG_SavePNG(canvas.surface.get(), file.string().c_str()), 0) << IMG_GetError();
    std::printf("screenshot: %s\n", file.string().c_str());
}

}  // namespace
