/*
 * Checks when the toast, banner and notice appear, begin to fade and disappear, especially when
 * one is shown again before it has finished. Times passed to AdvanceTo count from the end of
 * set-up, so a popup's expected end is the time of its Show plus its duration. A popup ends in two
 * steps: the hide class starts the fade, and IsShown turns false once the fade is over. Checks sit
 * slightly before and after each expected moment, leaving room for whole 50 ms frames.
 */
#include "popups/PopupTestSupport.h"

using Tolvane::UI::Library::AreaTip;
using Tolvane::UI::Library::EnemyTip;
using Tolvane::UI::Library::MessageTip;

TEST_F(PopupTest, ToastShownAgainRestartsItsTime) {
    auto& tip = *GlobalUI::MessageTip();
    const auto& label = tip.TipLabel();
    tip.Show(*host, "技能冷却中", 3);
    EXPECT_TRUE(tip.IsShown());
    EXPECT_FALSE(label.HasClass(MessageTip::hideUss));
    AdvanceTo(1);
    tip.Show(*host, "目标不在范围内", 3);
    AdvanceTo(3.9f);
    EXPECT_EQ(label.Text(), "目标不在范围内");
    EXPECT_FALSE(label.HasClass(MessageTip::hideUss)) << "the first toast's hide never comes";
    AdvanceTo(4.1f);
    EXPECT_TRUE(label.HasClass(MessageTip::hideUss));
    EXPECT_TRUE(tip.IsShown()) << "fading out";
    AdvanceTo(4.6f);
    EXPECT_FALSE(tip.IsShown());

    // Shown again while fading out: the old fade's end leaves it up.
    tip.Show(*host, "一", 3);
    // Shown at 4.6 for three seconds, the toast starts fading at about 7.6. The Show at 7.75
    // therefore lands inside the fade and must last until about 10.75.
    AdvanceTo(7.75f);
    EXPECT_TRUE(label.HasRunningTransitions());
    tip.Show(*host, "二", 3);
    AdvanceTo(10.5f);
    EXPECT_TRUE(tip.IsShown());
    EXPECT_FALSE(label.HasClass(MessageTip::hideUss));
}

// Unlike the toast, a banner shown again while up takes the new text but keeps the first end: 2,
// not 3.
TEST_F(PopupTest, BannerEndsAtTheFirstShowsTimeButNotDuringALaterShow) {
    auto& tip = *GlobalUI::AreaTip();
    const auto& label = tip.TextUI();
    tip.Show(*host, "精英区域", 2);
    AdvanceTo(1);
    tip.Show(*host, "首领区域", 2);
    EXPECT_EQ(label.Text(), "首领区域");
    AdvanceTo(1.9f);
    EXPECT_FALSE(label.HasClass(AreaTip::hideUss));
    AdvanceTo(2.1f);
    EXPECT_TRUE(label.HasClass(AreaTip::hideUss)) << "the first banner's routine ends it";
    AdvanceTo(2.6f);
    EXPECT_FALSE(tip.IsShown());

    // A banner shown while the previous one fades out keeps its full time.
    AdvanceTo(5);
    tip.Show(*host, "第 10 区", 2);
    AdvanceTo(7.1f);
    EXPECT_TRUE(label.HasRunningTransitions());
    // This show starts at 7.1, during the fade begun at about 7, and runs to about 9.1. The
    // earlier fade's end must not take it down.
    tip.Show(*host, "第 11 区", 2);
    AdvanceTo(8.9f);
    EXPECT_TRUE(tip.IsShown());
    EXPECT_FALSE(label.HasClass(AreaTip::hideUss));
    AdvanceTo(9.6f);
    EXPECT_FALSE(tip.IsShown());
}

TEST_F(PopupTest, NoticeIsTypedInOneSecondThenKeptThenHidden) {
    auto& tip = *GlobalUI::EnemyTip();
    const std::string text = "敌人的生命值和计时器已经恢复了请再试一次";  // 20 characters
    tip.Show(*host, text, 3);
    EXPECT_EQ(tip.ContentLabel().Text(), "敌") << "the first character at once";
    AdvanceTo(0.5f);
    // These characters take three bytes each in UTF-8. Twenty in one second is one per 50 ms, so
    // about ten are expected at 0.5.
    const auto typed = tip.ContentLabel().Text().size() / 3;
    EXPECT_GE(typed, 9u);
    EXPECT_LE(typed, 12u);
    AdvanceTo(1.2f);
    EXPECT_EQ(tip.ContentLabel().Text(), text);
    AdvanceTo(3.9f);
    EXPECT_FALSE(tip.Background().HasClass(EnemyTip::hideUss));
    // One second of typing plus three seconds kept puts the hide at about 4.
    AdvanceTo(4.15f);
    EXPECT_TRUE(tip.Background().HasClass(EnemyTip::hideUss));
    AdvanceTo(5);
    EXPECT_FALSE(tip.IsShown());
    EXPECT_FALSE(tip.Background().HasClass(EnemyTip::hideUss)) << "the next notice shows at once";
}

TEST_F(PopupTest, ANewNoticeRestartsTheTypingInsteadOfInterleaving) {
    auto& tip = *GlobalUI::EnemyTip();
    tip.Show(*host, "甲甲甲甲甲甲甲甲甲甲", 3);
    AdvanceTo(0.3f);
    tip.Show(*host, "乙乙乙乙乙乙乙乙乙乙", 3);
    // Looks at 30 frames, 1.5 seconds, one by one, because a leftover typing routine could put the
    // old text back for a single frame.
    for (int i = 0; i < 30; ++i) {
        Advance(PopupTest::kFrame);
        ASSERT_EQ(tip.ContentLabel().Text().find("甲"), std::string::npos) << "frame " << i;
    }
    EXPECT_EQ(tip.ContentLabel().Text(), "乙乙乙乙乙乙乙乙乙乙");
    // The first notice would have begun to hide at about 4, the second at about 4.3, so at 4.4 it
    // may be fading but must still be shown.
    AdvanceTo(4.4f);
    EXPECT_TRUE(tip.IsShown()) << "the first notice's time does not end the second";
}

// With no characters to type, the kept second starts at once; a typing second on top would leave
// the notice up at 2.
TEST_F(PopupTest, EmptyNoticeTypesNothingWaitsAndHides) {
    auto& tip = *GlobalUI::EnemyTip();
    tip.Show(*host, "", 1);
    EXPECT_TRUE(tip.IsShown());
    EXPECT_EQ(tip.ContentLabel().Text(), "");
    AdvanceTo(0.9f);
    EXPECT_FALSE(tip.Background().HasClass(EnemyTip::hideUss));
    AdvanceTo(2);
    EXPECT_FALSE(tip.IsShown());
}

TEST_F(PopupTest, TimedPopupsEndWithTheirHost) {
    auto& tip = *GlobalUI::MessageTip();
    tip.Show(*host, "再见", 1);
    // Disabling the host stops the routine that would have hidden the toast, so it stays up well
    // past its one second.
    host->SetEnabled(false);
    AdvanceTo(3);
    EXPECT_TRUE(tip.IsShown()) << "the routine stopped with its host, before its hide";
    EXPECT_FALSE(tip.TipLabel().HasClass(MessageTip::hideUss));
}
