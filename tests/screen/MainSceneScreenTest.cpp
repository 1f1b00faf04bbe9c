/*
 * Drives the main screen with taps, ledger calls and events, then checks its panels, labels,
 * buttons and the player record. Ledger calls notify the screen by themselves, while a test that
 * writes to GameData directly must invoke the matching event before it looks at the result. Tap
 * already steps 20 frames, and further Frames calls let popups, counters and badges catch up.
 * Purchases are checked by comparing the serialized player before and after.
 */
#include "ScreenTest.h"

#include "UI/TabPanel/EnhancePanel.h"
#include "UI/TabPanel/SkillPanel.h"

namespace {

class MainSceneScreenTest : public ScreenTest {};

TEST_F(MainSceneScreenTest, TabsShowHideAndReopenAPanelClosedByItsOwnButton) {
    ASSERT_EQ(screen->tabButtons.size(), 6u);
    EXPECT_FALSE(levelUp->Shown());
    // The 20 frames inside Tap, a third of a second, let the panel finish sliding before its
    // position is checked.
    Tap(Tab(0));
    EXPECT_TRUE(PanelUp());
    EXPECT_EQ(screen->showPanelIndex, 0);
    Tap(Tab(0));
    EXPECT_FALSE(levelUp->Shown()) << "the shown tab hides its panel";
    EXPECT_EQ(screen->showPanelIndex, -1);
    // Hidden also means moved out of view, well below the bottom edge.
    EXPECT_LT(levelUp->panel->Computed().bottom.value, -500);

    Tap(Tab(0));
    ASSERT_TRUE(PanelUp());
    // This closes the panel without going through its tab, so the screen has to learn of it. If
    // the index stayed at 0, the next tap would count as hiding and reopening would take two.
    Tap(*levelUp->panel->Q<engine::ui::Button>("CloseBtn"));
    EXPECT_FALSE(levelUp->Shown());
    EXPECT_EQ(screen->showPanelIndex, -1) << "a panel closed by itself no longer counts as shown";
    Tap(Tab(0));
    EXPECT_TRUE(PanelUp()) << "one tap reopens it";

    // Every tab reaches its panel: the hero tab swaps the shown one out.
    Tap(Tab(3));
    EXPECT_FALSE(levelUp->Shown());
    EXPECT_EQ(screen->showPanelIndex, 3);
    ASSERT_NE(screen->PanelAt(3), nullptr);
    EXPECT_TRUE(screen->PanelAt(3)->Shown());
}

TEST_F(MainSceneScreenTest, LockedTabsAtTheirAreasAndTheLeftButtons) {
    const auto& global = Cfg::ConfigTable::Global();
    struct Case {
        int tab, unlockArea;
        const char *locked, *open, *refusal;
    };
    for (const Case& c : {Case{4, global.MinDropSoulArea(), "<sprite=8>神器", "神器", "神器系统"},
                          Case{5, global.MinDropRunesArea(), "<sprite=8>符文", "符文", "符文石系统"}}) {
        // One area short of the limit is still locked, and reaching the limit itself unlocks. The
        // test reads the highest area reached, not the current one.
        GameData::Record().MaxAreaNumber = c.unlockArea - 1;
        Events::OnChangeArea.Invoke();
        EXPECT_EQ(Tab(c.tab).Text(), c.locked);
        Tap(Tab(c.tab));
        EXPECT_EQ(Toast(), "通过" + std::to_string(c.unlockArea) + "关后解锁" + c.refusal);

        GameData::Record().MaxAreaNumber = c.unlockArea;
        Events::OnChangeArea.Invoke();
        EXPECT_EQ(Tab(c.tab).Text(), c.open);
        Tap(Tab(c.tab));
        EXPECT_EQ(screen->showPanelIndex, c.tab) << "unlocked: the tab opens its panel";
        // Closes the panel again, so the next case starts with none shown.
        Tap(Tab(c.tab));
    }
    for (engine::ui::Button* button : {screen->questBtn, screen->shopBtn}) {
        // Cleared so that an earlier message cannot pass for the answer to this tap.
        GlobalUI::MessageTip()->TipLabel().SetText("");
        Tap(*button);
        EXPECT_EQ(Toast(), MainSceneScreen::notOpenYet) << button->Name();
    }
}

TEST_F(MainSceneScreenTest, ReincarnationButtonShowsAboveTheSoulAreaAndConfirmsWithTheStoredSouls) {
    const int soulArea = Cfg::ConfigTable::Global().MinDropSoulArea();
    // This is the current area. At the soul area itself the button stays hidden; it takes one more
    // to show it.
    GameData::Area().Number = soulArea;
    Events::OnChangeArea.Invoke();
    Frames(1);
    EXPECT_FALSE(screen->reincarnationBtn->Displayed());

    GameData::Area().Number = soulArea + 1;
    Events::OnChangeArea.Invoke();
    // Badges are summed by a frame hook, so they need frames to pass before they show.
    Frames(2);
    EXPECT_TRUE(screen->reincarnationBtn->Displayed());
    EXPECT_TRUE(screen->rdReincarnationBtn->Visible()) << "badge until the first reincarnation";

    int started = 0;
    Events::OnReincarnationStart.Add(Core::EventSystem::Callback<>([&] { ++started; }));
    auto* box = GlobalUI::MessageBox();
    Tap(*screen->reincarnationBtn);
    // With no souls stored, the box uses this title as a warning; with 250 stored, further down,
    // it is the plain one.
    EXPECT_EQ(box->TitleLabel().Text(), "毫无意义的转生");
    EXPECT_TRUE(box->ContentLabel().Text().ends_with("此次转生可将身上存储的" + BFN::ZERO.ToString() +
                                                     "转生魂转为可用状态,是否要转生?(转生后装备属性和关卡将会重置)"))
        << box->ContentLabel().Text();
    // The area test is made again on confirming.
    GameData::Area().Number = soulArea;
    // The box is shared: confirming closes the question, and after some frames the same box
    // carries the refusal.
    box->ConfirmClick();
    Frames(30);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(box->ContentLabel().Text().ends_with("通过" + std::to_string(soulArea) + "关才可以转生"))
        << box->ContentLabel().Text();
    // Dismisses the refusal, so the box is free for the second attempt.
    box->ConfirmClick();
    Frames(30);

    GameData::Area().Number = soulArea + 1;
    ledger->IncreaseSoulStorage(BFN(250));
    Tap(*screen->reincarnationBtn);
    EXPECT_EQ(box->TitleLabel().Text(), "转生");
    box->ConfirmClick();
    EXPECT_EQ(started, 1);
}

TEST_F(MainSceneScreenTest, LabelsFollowTheLedger) {
    auto* data = screenObject->GetComponent<DataUIController>();
    ASSERT_EQ(data->moneyLabels.size(), 1u);
    ledger->IncreaseMoney(BFN(123456));
    EXPECT_EQ(data->moneyLabels[0]->MiddleText(), GameData::Player().Money.ToString());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(data->moneyLabels[0]->Text().rfind("<sprite=0>", 0), 0u) << "the icon stays in front";
    ledger->IncreaseDiamond(50);
    EXPECT_EQ(data->diamondLabels.at(0)->MiddleText(), std::to_string(GameData::Player().Diamond));

    struct Case {
        double souls;
        std::string shown;
    };
    // Less than one whole soul is shown as 0; from 1 on the number's own format is used.
    for (const Case& c : {Case{0.9, "0"}, Case{1, BFN(1).ToString()}}) {
        GameData::Player().Soul = BFN(c.souls);
        Events::OnSoulChange.Invoke();
        EXPECT_EQ(data->soulLabels.at(0)->MiddleText(), c.shown) << c.souls;
    }
    GameData::Player().CurrentEnergy = 40;
    GameData::Player().MaxEnergy = 120;
    Events::OnMaxEnergyCalc.Invoke();
    EXPECT_NE(data->energyBars.at(0)->BarText().Text().find("40/120"), std::string::npos);
    GameData::Player().Level = 7;
    Events::OnLevelUp.Invoke();
    EXPECT_EQ(data->lvLabels.at(0)->Text(), "7");
}

TEST_F(MainSceneScreenTest, DiamondCounterSlidesInCountsUpAndSlidesOut) {
    auto* right = screenObject->GetComponent<RightInfoUIController>();
    // Written without an event, so the counter has a known starting point that it has not yet
    // reacted to.
    GameData::Player().Diamond = 950;
    ledger->IncreaseDiamond(50);
    // No frame has passed yet: the slider is already called in but still shows the old total.
    EXPECT_EQ(right->diamondSliderText->Text(), "950");
    EXPECT_TRUE(right->diamondSlider->HasClass(RightInfoUIController::sliderShowUss));
    Frames(40);  // slide in, then 0.3 s of counting
    EXPECT_EQ(right->diamondSliderText->Text(), "1000");
    ledger->IncreaseDiamond(20);  // while shown: counts on at once
    Frames(25);
    EXPECT_EQ(right->diamondSliderText->Text(), "1020");
    EXPECT_TRUE(right->diamondSlider->HasClass(RightInfoUIController::sliderShowUss));
    // 150 frames are 2.5 s without a new gain, enough for the counter to leave.
    Frames(150);
    EXPECT_FALSE(right->diamondSlider->HasClass(RightInfoUIController::sliderShowUss));
}

TEST_F(MainSceneScreenTest, LevelUpSlotsQuoteTheChosenMultipleAndAPurchaseChangesTheSave) {
    ASSERT_EQ(levelUp->equipSlots.size(), 8u);
    // A reference into the live data, so the checks below see each new quote and level.
    auto& weapon = GameData::EquipDict().at(EquipPart::Weapon);
    auto* slot = levelUp->equipSlots.at(EquipPart::Weapon);
    EXPECT_EQ(slot->Name(), "Weapon");
    EXPECT_EQ(weapon.LvUpQuoteCount, 1) << "quoted from the panel's start, shown or not";
    GameData::Player().Money = BFN::ZERO;
    Events::OnMoneyChange.Invoke();
    EXPECT_FALSE(slot->EquipBtn().EnabledSelf()) << "too little money";

    Tap(Tab(0));
    // Each multiple renews the quote and caption; the break-through buys up to the next multiplier level.
    auto& multiples = *levelUp->multipleBtn;
    // The final 0 is not a count but marks the break-through button, whose quote is worked out
    // from the weapon's level.
    ASSERT_EQ(multiples.Multiples(), (std::vector<std::int32_t>{1, 10, 100, 0}));
    EXPECT_EQ(multiples.MultipleButtons().back()->Text(), "突破");
    Tap(*multiples.MultipleButtons()[1]);
    EXPECT_EQ(weapon.LvUpQuoteCount, 10);
    EXPECT_EQ(slot->EquipBtn().Text().rfind("<size=85%>X 10</size>", 0), 0u);
    Tap(*multiples.MultipleButtons()[3]);
    EXPECT_EQ(weapon.LvUpQuoteCount, Player::EquipmentMethod::LevelsToNextMultiplier(weapon.Level));
    // Back to single levels, so the purchase below takes the weapon from 1 to 2.
    Tap(*multiples.MultipleButtons()[0]);
    EXPECT_EQ(weapon.LvUpQuoteCount, 1);
    EXPECT_EQ(slot->EquipBtn().Text().rfind("<size=70%>升级装备</size>", 0), 0u);

    ledger->IncreaseMoney(weapon.LvUpMoney * BFN(3));
    EXPECT_TRUE(slot->EquipBtn().EnabledSelf());
    const std::string before = Saved();
    // Worked out before the tap, because buying a level renews the quoted price.
    const BFN money = GameData::Player().Money - weapon.LvUpMoney;
    Tap(slot->EquipBtn());
    EXPECT_EQ(weapon.Level, 2);
    EXPECT_EQ(GameData::Player().Money, money);
    EXPECT_NE(Saved(), before);
    EXPECT_EQ(slot->LvText().Text(), "Lv.2") << "the slot shows the new level";
    EXPECT_TRUE(slot->FloatText().Visible()) << "the level-up rises over the slot";
}

TEST_F(MainSceneScreenTest, AdvancementRowsFollowTheMoneyAndABoughtCandidateChangesTheSave) {
    auto* enhance = screenObject->GetComponent<UI::TabPanel::EnhancePanel>();
    ASSERT_NE(enhance, nullptr);
    auto& candidates = GameData::NowEnhanceEquips();
    ASSERT_EQ(enhance->equipRows.size(), candidates.size());
    // Copied, because buying replaces the candidates that the reference leads to.
    const BFN price = candidates[1].BuyPrice;
    // A price of at least one keeps the balance of one less, used below, from going negative.
    ASSERT_GE(price, BFN::ONE) << "quoted from the panel's start";

    GameData::Player().Money = price;
    Events::OnMoneyChange.Invoke();
    EXPECT_TRUE(enhance->equipRows[1]->EquipBtn().EnabledSelf()) << "money exactly the price";
    GameData::Player().Money = price - BFN::ONE;
    Events::OnMoneyChange.Invoke();
    EXPECT_FALSE(enhance->equipRows[1]->EquipBtn().EnabledSelf());

    // The other tab swaps the panels.
    Tap(Tab(0));
    Tap(Tab(1));
    EXPECT_FALSE(levelUp->Shown());
    EXPECT_TRUE(enhance->Shown());
    EXPECT_EQ(screen->showPanelIndex, 1);

    ledger->IncreaseMoney(price * BFN(2));
    Frames(1);
    const auto part = GameData::NowEnhanceEquipPart();
    const std::string before = Saved();
    // The tap only opens the question; the purchase follows on confirming. Row index 1 is named as
    // item 2 in the text.
    Tap(enhance->equipRows[1]->EquipBtn());
    auto* box = GlobalUI::MessageBox();
    EXPECT_TRUE(box->ContentLabel().Text().ends_with("您选择了第2件装备，确认进阶?")) << box->ContentLabel().Text();
    box->ConfirmClick();
    Frames(30);
    EXPECT_NE(GameData::NowEnhanceEquipPart(), part) << "the next part's candidates are offered";
    EXPECT_NE(Saved(), before);
    // The save hook ran once for the one purchase.
    EXPECT_EQ(saves, 1);
}

TEST_F(MainSceneScreenTest, SkillRowsNeedPointsAndTheUnlockLevelAndALevelUpChangesTheSave) {
    auto* skills = screenObject->GetComponent<UI::TabPanel::SkillPanel>();
    ASSERT_NE(skills, nullptr);
    auto& list = GameData::SkillList();
    ASSERT_EQ(skills->skillRows.size(), list.size());
    auto& skill = list[1];
    // Plenty of points, so that the level alone decides whether the button is enabled.
    GameData::Player().SkillPoint = 1000;
    GameData::Player().Level = skill.UnlockLevel - 1;
    Events::OnLevelUp.Invoke();
    EXPECT_FALSE(skills->skillRows[1]->SkillBtn().EnabledSelf()) << "below the unlock level";
    GameData::Player().Level = skill.UnlockLevel;
    Events::OnLevelUp.Invoke();
    EXPECT_TRUE(skills->skillRows[1]->SkillBtn().EnabledSelf()) << "at the unlock level";
    // The price in points equals the current level, so it goes up by one with each level gained.
    EXPECT_EQ(skill.lvUpPoint, skill.Level);

    Tap(Tab(2));
    EXPECT_TRUE(skills->Shown());
    // A copy, since the skill behind the reference changes with the purchase.
    const int level = skill.Level;
    const std::string before = Saved();
    Tap(skills->skillRows[1]->SkillBtn());
    auto* box = GlobalUI::MessageBox();
    EXPECT_TRUE(box->ContentLabel().Text().ends_with(" 技能?")) << box->ContentLabel().Text();
    box->ConfirmClick();
    Frames(30);
    EXPECT_EQ(skill.Level, level + 1);
    EXPECT_EQ(skill.lvUpPoint, level + 1) << "the new price at once";
    EXPECT_NE(Saved(), before);
}

TEST_F(MainSceneScreenTest, ADisabledScreenLeavesNoSubscriptionBehind) {
    // The earlier count was taken just before the screen was built, so it covers the ledger and
    // the popups. Coming back to it means the screen dropped its own subscriptions to the counted
    // events.
    EXPECT_GT(Subscribers(), subscribersBefore);
    screenObject->SetActive(false);
    EXPECT_EQ(Subscribers(), subscribersBefore);
    GameData::Player().Money = BFN(999);
    Events::OnMoneyChange.Invoke();  // reaches nothing of the screen
    // Enabling the screen again must bring back a working tab bar, not just avoid errors.
    screenObject->SetActive(true);
    Frames(1);
    Tap(Tab(0));
    EXPECT_TRUE(PanelUp());
}

TEST_F(MainSceneScreenTest, Screenshot) {
    ledger->IncreaseMoney(BFN(1.25e6));
    ledger->IncreaseDiamond(320);
    GameData::Player().CurrentEnergy = 86;
    GameData::Player().MaxEnergy = 120;
    Events::OnEnergyChange.Invoke();
    // The order matters: each picture starts from the state the one before left, and each tab tap
    // swaps out the panel shown. The 30 frames let the slide finish.
    for (const char* name :
         {"main-screen.png", "main-screen-levelup.png", "main-screen-enhance.png", "main-screen-skills.png"}) {
        if (std::string(name) == "main-screen-levelup.png") Tap(Tab(0));
        if (std::string(name) == "main-screen-enhance.png") Tap(Tab(1));
        if (std::string(name) == "main-screen-skills.png") Tap(Tab(2));
        Frames(30);
        Shoot(name);
    }
}

}  // namespace
