/*
 * Checks what happens when the player's battle starts: settling the time away, the welcome-back
 * dialog with its advert, and the passage through a reincarnation. Tests set the seconds away
 * before StartBattle, because the start settles and clears them. The results are read from the
 * player's record, the message box and the fixture's counts of saves and loads. After a
 * reincarnation the start takes another path, which pays no offline income and brings the hero in
 * later.
 */
#include "BattleTestSupport.h"
#include "Cfg/ConfigTable.h"
#include "Data/Model/BuffData.h"
#include "Player/PlayerStateMachine.h"
#include "UI/Library/MessageBox.h"
#include "UI/Library/Modal.h"
#include "engine/ui/Button.h"

namespace {

class PlayerStartTest : public BattleTest {
protected:
    // gtest constructs the fixture before it calls SetUp, so the flag is already in place when the
    // battle is built.
    PlayerStartTest() { withPopups = true; }
    void Away(double seconds) { Data::GameData::LoadData->TotalOfflineSecond = seconds; }
    Tolvane::UI::Library::MessageBox& Box() { return *GlobalUI::MessageBox(); }
    bool DialogShown() { return Box().GetModal().IsShown(); }
};

TEST(OfflineIncomeText, NamesTheTimeAwayInHoursMinutesAndSeconds) {
    // 3725 = 3600 + 2 * 60 + 5. Leading units that are zero are dropped, but zero minutes stay
    // between hours and seconds, as 3605 shows.
    const struct {
        double seconds;
        std::string_view time;
    } cases[] = {
        {3725, "1小时2分钟5秒"}, {65, "1分钟5秒"}, {3605, "1小时0分钟5秒"}, {150, "2分钟30秒"}, {5, "5秒"},
    };
    for (const auto& c : cases) {
        const std::string text = Player::PlayerManager::OfflineIncomeText(c.seconds, false, BFN(3), BFN(40), false, 0);
        // A search allowed to match only at position 0 tests that the text begins with this
        // phrase.
        EXPECT_EQ(text.rfind("在您离开的<b>" + std::string(c.time) + "</b>时间里\n", 0), 0u) << text;
    }
    const std::string full = Player::PlayerManager::OfflineIncomeText(28800, true, BFN(7), BFN(1234), true, 88);
    EXPECT_NE(full.find("</b>(已达最长离线时间)时间里"), std::string::npos);
    EXPECT_NE(full.find("\n您的英雄打败了<b>7</b>名敌人"), std::string::npos);
    EXPECT_NE(full.find("\n为您获得了<sprite=0><b>" + BFN(1234).ToString() + "</b>金币"), std::string::npos);
    EXPECT_NE(full.find("\n能量恢复至<b>88</b>点"), std::string::npos);
}

// One second below the threshold of the next test, so the settlement runs without the dialog.
TEST_F(PlayerStartTest, AwayFor149SecondsSettlesEverythingButShowsNoDialog) {
    Away(149);
    P().CurrentEnergy = 10;
    ASSERT_FALSE(P().SkillList.empty());
    P().SkillList[0].CDRemainTime = 200;
    StartBattle();
    Advance(0.5f);
    EXPECT_GT(P().Money, BFN(0));
    // One point for each full five seconds: 149 / 5 is 29 in integers, so 10 becomes 39.
    EXPECT_EQ(P().CurrentEnergy, 10 + 149 / 5);
    // The cooldown runs on while the player is away: 200 - 149 = 51.
    EXPECT_FLOAT_EQ(P().SkillList[0].CDRemainTime, 51);
    // Cleared by the settlement, so the same absence is not paid again.
    EXPECT_EQ(Data::GameData::LoadData->TotalOfflineSecond, 0);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(DialogShown());
}

TEST_F(PlayerStartTest, AwayFor150SecondsShowsTheWelcomeBackDialog) {
    Away(150);
    StartBattle();
    Advance(0.5f);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(Box().TitleLabel().Text(), "欢迎回来，尊敬的冒险者");
}

TEST_F(PlayerStartTest, AwayPastTheCapPaysTheCapButShortensClocksByTheWholeTime) {
    const double cap = Cfg::ConfigTable::Global().MaxOfflineTime();
    Away(cap + 1000);
    P().CurrentEnergy = 0;
    // The cooldown lies between the cap and the whole absence. Shortened by the cap alone, it
    // would still have 500 seconds left.
    P().SkillList[0].CDRemainTime = static_cast<float>(cap + 500);
    StartBattle();
    EXPECT_EQ(P().CurrentEnergy, P().MaxEnergy);
    EXPECT_FLOAT_EQ(P().SkillList[0].CDRemainTime, 0);
    EXPECT_NE(Box().ContentLabel().Text().find("(已达最长离线时间)"), std::string::npos);
}

TEST_F(PlayerStartTest, TheAdvertDoublesTheOfflineCoinsOnceAndAFailedOneCanBeRetried) {
    Away(600);
    // With full energy there is nothing to restore, so the dialog has no energy line.
    P().CurrentEnergy = P().MaxEnergy;
    StartBattle();
    Advance(0.5f);
    const BFN first = P().Money;
    ASSERT_GT(first, BFN(0));
    EXPECT_EQ(Box().ContentLabel().Text().find("能量恢复至"), std::string::npos);
    // The first try fails to play: nothing is paid and the dialog stays, buttons on again.
    adSdk->SetSettings({.noVideo = false, .failPlay = true, .videoSeconds = 1, .reloadSeconds = 0.1f});
    Box().BtnConfirm().Click();
    Advance(0.5f);
    EXPECT_TRUE(DialogShown());
    EXPECT_TRUE(Box().BtnConfirm().EnabledSelf());
    EXPECT_EQ(P().Money, first);
    adSdk->SetSettings({.noVideo = false, .failPlay = false, .videoSeconds = 1, .reloadSeconds = 0.1f});
    Box().BtnConfirm().Click();
    // Longer than the one-second video, so it has played to its end before it is closed.
    Advance(1.5f);
    adSdk->Close();
    Advance(0.5f);
    // The advert adds the same sum once more, which doubles the offline coins.
    EXPECT_EQ(P().Money - first, first);
    EXPECT_FALSE(DialogShown());
}

TEST_F(PlayerStartTest, AReincarnationKeepsThePermanentProgressAndResetsTheRun) {
    StartBattle();
    Data::PlayerData& old = P();
    old.Money = BFN(5000);
    old.Soul = BFN(7);
    old.SoulStorage = BFN(5);
    old.Level = 12;
    old.Diamond = 30;
    old.SkillPoint = 4;
    old.RuneFragments = 2;
    old.OriginalRunes = 1;
    old.Record.ReincarnationCount = 2;
    old.Area.Number = 40;
    old.SkillList[0].Level = 3;
    old.SkillList[0].CDRemainTime = 99;
    // Two buffs of different types: the one from goods outlasts the reincarnation, the one from a
    // skill ends with the run.
    Data::Model::BuffData goods;
    goods.SkillKey = "DoubleMoney";
    goods.SkillType = Enums::SkillType::GoodsBuff;
    goods.DurationRemainTime = 100;
    old.AddBuff(goods);
    Data::Model::BuffData skillBuff;
    skillBuff.SkillKey = "TapDamageBuff";
    skillBuff.SkillType = Enums::SkillType::AffixBuff;
    old.AddBuff(skillBuff);
    const int maxEnergy = old.MaxEnergy;
    ledger->Reincarnation();
    // Asked for a second time while the first is under way; the counts at the end show that it had
    // no effect.
    ledger->Reincarnation();
    Advance(1.1f);
    // Fetched afresh, since the reference above belongs to the life before the reincarnation.
    Data::PlayerData& p = P();
    EXPECT_EQ(p.Money, BFN(0));
    // The stored souls are paid out on top of those held: 7 + 5 = 12, and the storage is emptied.
    EXPECT_EQ(p.Soul, BFN(12));
    EXPECT_EQ(p.SoulStorage, BFN(0));
    EXPECT_EQ(p.Level, 12);
    EXPECT_EQ(p.Diamond, 30);
    EXPECT_EQ(p.SkillPoint, 4);
    EXPECT_EQ(p.RuneFragments, 2);
    EXPECT_EQ(p.OriginalRunes, 1);
    EXPECT_EQ(p.CurrentEnergy, maxEnergy);
    EXPECT_EQ(p.Record.ReincarnationCount, 3);
    EXPECT_EQ(p.Area.Number, 1);
    EXPECT_EQ(p.SkillList[0].Level, 3);
    EXPECT_EQ(p.SkillList[0].CDRemainTime, 0);
    EXPECT_TRUE(p.BuffDict.contains(Enums::SkillKey::DoubleMoney));
    EXPECT_FALSE(p.BuffDict.contains(Enums::SkillKey::TapDamageBuff));
    EXPECT_TRUE(Data::GameData::IsReincarnation);
    // Once, however often it was asked for: one save, one reload.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(PlayerStartTest, AfterAReincarnationTheHeroArrivesWithoutOfflineIncome) {
    // Set before the start, which tells the new battle to bring the hero in by the orb.
    Data::GameData::IsReincarnation = true;
    Away(1000);
    P().Record.ReincarnationCount = 1;
    int after = 0;
    Core::EventSystem::Events::OnReincarnationAfter.Add(Core::EventSystem::Callback<>([&] { ++after; }));
    StartBattle();
    // The orb flies in first; the hero appears where it lands.
    EXPECT_TRUE(Data::GameData::IsReincarnation);
    EXPECT_EQ(ledger->playerObj, nullptr);
    // Up to 1200 frames for the orb to land. Until then there is no player object to ask.
    for (int i = 0; i < 60 * 20 && after == 0; ++i) Step(1);
    EXPECT_FALSE(Data::GameData::IsReincarnation);
    EXPECT_EQ(after, 1);
    EXPECT_NE(ledger->playerObj, nullptr);
    EXPECT_EQ(P().Money, BFN(0));
    // Untouched, because this path does not settle the time away.
    EXPECT_EQ(Data::GameData::LoadData->TotalOfflineSecond, 1000);
}

}  // namespace
