/*
 * Plays the hero, artifact, rune and advancement panels through taps, message boxes and adverts,
 * then compares the labels with the record and the saved state. Fixtures differ only in the record
 * they prepare, through PrepareRecord, before the panels are looked at. Most actions follow one
 * path: a tap opens a question, Confirm() answers it, and the record changes then or, where an
 * advert is asked for, after it has been watched. Where a test writes the record directly and
 * needs the screen to notice, it raises the matching event itself.
 */
#include "ScreenTest.h"

#include "Misc/LocalizeUtil.h"
#include "Service/ArtifactService.h"
#include "Service/SaveService.h"
#include "SystemModule/GameMethods/GameBtnText.h"
#include "UI/TabPanel/ArtifactPanel.h"
#include "UI/TabPanel/EnhancePanel.h"
#include "UI/TabPanel/HeroPanel.h"
#include "UI/TabPanel/RunesPanel.h"

namespace {

using Cfg::Players::HeroKey;
using UI::TabPanel::ArtifactPanel;
using UI::TabPanel::EnhancePanel;
using UI::TabPanel::HeroPanel;
using UI::TabPanel::RunesPanel;

// The hero, artifact and rune panels and the advancement re-roll, played by taps on the real layout,
// with the artifact and rune tabs unlocked and the advert stand-in's first video loaded.
class TabPanelsTest : public ScreenTest {
protected:
    // The base class has to run first because the panels are components of the screen object it
    // provides. A missing panel fails fatally here, before a test body could use a null pointer.
    // The twelve frames give the first advert video time to load.
    void SetUp() override {
        ScreenTest::SetUp();
        hero = screenObject->GetComponent<HeroPanel>();
        artifacts = screenObject->GetComponent<ArtifactPanel>();
        runes = screenObject->GetComponent<RunesPanel>();
        enhance = screenObject->GetComponent<EnhancePanel>();
        ASSERT_TRUE(hero && artifacts && runes && enhance);
        Frames(12);
    }
    // Sets the shared unlock first and then calls the hook, so a derived fixture adds to an
    // unlocked save and may still override it.
    void PrepareSave() override {
        GameData::Record().MaxAreaNumber = Cfg::ConfigTable::Global().MinDropRunesArea();
        PrepareRecord(GameData::Player());
    }
    // The hook for derived fixtures: what they write here is in the record from the start, so the
    // panels open on it without any event.
    virtual void PrepareRecord(Data::PlayerData&) {}

    Tolvane::UI::Library::MessageBox& Box() { return *GlobalUI::MessageBox(); }
    // Box texts can open with line-height markup, so the questions are mostly matched by their
    // ending and the alerts in full.
    std::string BoxText() { return Box().ContentLabel().Text(); }
    // Thirty frames are half a second, which gives the box time to close or the next one to open
    // before the test goes on.
    void Confirm() {
        Box().ConfirmClick();
        Frames(30);
    }
    // The enum's own name is the key into the translation group. A part without a translation
    // gives an empty string.
    static std::string PartName(EquipPart part) {
        return Misc::LocalizeUtil::EquipPartGroup().Translate(std::string(Cfg::EnumName(part))).value_or("");
    }
    // The index is the page number of the hero panel, which follows the order of the hero table.
    static const Cfg::Players::Hero& HeroAt(int index) {
        return Cfg::ConfigTable::Heroes()[static_cast<std::size_t>(index)];
    }
    // Use it only while there is still an artifact to summon, because the cost is dereferenced
    // without a check.
    static BFN SummonCost() { return BFN(static_cast<double>(*Service::ArtifactService::SummonCost())); }

    HeroPanel* hero = nullptr;
    ArtifactPanel* artifacts = nullptr;
    RunesPanel* runes = nullptr;
    EnhancePanel* enhance = nullptr;
};

TEST_F(TabPanelsTest, HeroPagesShowOwnedAndLockedHeroesAndTheirButtons) {
    // The highest page index, not a count: the pages are 0, 1 and 2.
    ASSERT_EQ(hero->maxHeroIndex, 2);
    EXPECT_EQ(hero->currentHeroIndex, 0) << "opens on the hero in play";
    Tap(Tab(3));
    ASSERT_TRUE(hero->Shown());
    const auto& first = HeroAt(0);
    EXPECT_EQ(hero->titleLabel->Text(), first.Name + " 1级");
    EXPECT_TRUE(hero->lvUpBtn->Text().starts_with("升级英雄<br><sprite=5>"));
    EXPECT_FALSE(hero->prevBtn->Visible());
    EXPECT_TRUE(hero->nextBtn->Visible());
    EXPECT_TRUE(hero->currentSelectLabel->Visible());
    EXPECT_TRUE(hero->nextSelectRdo->Visible());
    EXPECT_TRUE(hero->nextSelectRdo->Value()) << "the hero in play is also the next one";
    EXPECT_FALSE(hero->nextSelectRdo->EnabledSelf()) << "a chosen hero is not un-chosen";

    Tap(*hero->nextBtn);
    const auto& second = HeroAt(1);
    EXPECT_EQ(hero->titleLabel->Text(), "<sprite=8>" + second.Name);
    EXPECT_EQ(hero->lvUpBtn->Text(), "未解锁<br><sprite=5>" + std::to_string(second.Price) + "购买");
    EXPECT_TRUE(hero->infoContent->Text().starts_with("英雄被动(拥有即生效)："));
    // A locked hero's description must leave out the next-level part, so the search for that word
    // has to find nothing.
    EXPECT_EQ(hero->infoContent->Text().find("下级"), std::string::npos) << "base values only";
    EXPECT_FALSE(hero->nextSelectRdo->Visible());
    EXPECT_FALSE(hero->currentSelectLabel->Visible());
    EXPECT_TRUE(hero->prevBtn->Visible());
    Tap(*hero->nextBtn);
    EXPECT_EQ(hero->currentHeroIndex, 2);
    EXPECT_FALSE(hero->nextBtn->Visible()) << "the last page";
    Tap(*hero->nextBtn);  // hidden: nothing to page to
    EXPECT_EQ(hero->currentHeroIndex, 2);
}

TEST_F(TabPanelsTest, AHeroBoughtByTapChangesTheSaveAndCanBeChosenForTheNextReincarnation) {
    Tap(Tab(3));
    Tap(*hero->nextBtn);
    const auto& second = HeroAt(1);
    // Tests both sides of the limit: one diamond short keeps the button off, the exact price turns
    // it on. Each write needs its event, since the button follows the event and not the field.
    GameData::Player().Diamond = second.Price - 1;
    Events::OnDiamondChange.Invoke();
    EXPECT_FALSE(hero->lvUpBtn->EnabledSelf()) << "one diamond short";
    GameData::Player().Diamond = second.Price;
    Events::OnDiamondChange.Invoke();
    ASSERT_TRUE(hero->lvUpBtn->EnabledSelf());

    Tap(*hero->lvUpBtn);
    EXPECT_TRUE(BoxText().ends_with("是否确认花费<sprite=5>" + std::to_string(second.Price) + "解锁英雄<b>" +
                                    second.Name + "</b>?"))
        << BoxText();
    // Taken with the question already open, so the difference checked below comes from the
    // confirmation and not from the tap.
    const std::string before = Saved();
    Confirm();
    EXPECT_EQ(GameData::Player().HeroData.at(second.Key), 1);
    // The price was held exactly, so nothing is left, which is also why the level-up button is off
    // afterwards.
    EXPECT_EQ(GameData::Player().Diamond, 0);
    EXPECT_NE(Saved(), before);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(hero->titleLabel->Text(), second.Name + " 1级");
    EXPECT_TRUE(hero->nextSelectRdo->Visible()) << "bought: it can be chosen now";
    EXPECT_FALSE(hero->nextSelectRdo->Value());
    EXPECT_FALSE(hero->lvUpBtn->EnabledSelf()) << "no diamonds left for the level-up";

    // A cancelled choice changes nothing and unticks the button.
    const HeroKey next = GameData::Player().NextHero;
    Tap(*hero->nextSelectRdo);
    EXPECT_TRUE(BoxText().ends_with("确认将该英雄设置为下次转生后使用吗(勾选后不会立即生效，转生后人物才会真正切换)？"));
    Box().CancelClick();
    Frames(30);
    EXPECT_EQ(GameData::Player().NextHero, next);
    EXPECT_FALSE(hero->nextSelectRdo->Value());
    EXPECT_EQ(saves, 1);

    Tap(*hero->nextSelectRdo);
    Confirm();
    EXPECT_EQ(GameData::Player().NextHero, second.Key);
    EXPECT_NE(GameData::Player().CurrentHero, second.Key) << "the hero in play changes at the next reincarnation";
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(hero->nextSelectRdo->EnabledSelf());
}

TEST_F(TabPanelsTest, ALevelUpTheServiceRefusesAlertsAndChangesNothing) {
    Tap(Tab(3));
    const auto& first = HeroAt(0);
    const int price = GameFormula::GetHeroLvUpPrice(1, first);
    GameData::Player().Diamond = price;
    Events::OnDiamondChange.Invoke();
    Tap(*hero->lvUpBtn);
    EXPECT_TRUE(BoxText().ends_with("升级英雄<b>" + first.Name + "</b>?")) << BoxText();
    // No event is raised, so the open question knows nothing of the loss. The price has to be
    // checked again on confirmation, and the refusal appears in the same message box.
    GameData::Player().Diamond = price - 1;  // spent elsewhere while the box was up
    const std::string before = Saved();
    Confirm();
    EXPECT_EQ(BoxText(), "<line-height=150%>钻石不足，无法升级英雄");
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(saves, 0);
}

TEST_F(TabPanelsTest, TheHeroPictureCyclesItsFramesWhileShownAndRestartsOnAPageTurn) {
    ASSERT_FALSE(hero->currentHeroSprites.empty());
    const int frames = static_cast<int>(hero->currentHeroSprites.size());
    ASSERT_GT(frames, 2);
    Frames(30);
    EXPECT_EQ(hero->ShownFrame(), 0) << "hidden: no animation";
    Tap(Tab(3));
    // Sixty frames of 1/60 s after the tap's twenty: one picture every 0.09 s.
    int changes = 0, last = hero->ShownFrame();
    // Sixty frames are one second, and 1 / 0.09 is about 11.1 changes. The tolerance of one covers
    // where in a picture's time the counting starts.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (hero->ShownFrame() != last) ++changes;
        last = hero->ShownFrame();
    }
    EXPECT_NEAR(changes, 11, 1);
    EXPECT_GT(hero->heroImg->Width(), 100) << "drawn larger than the sheet's pixels";

    Tap(*hero->nextBtn);
    // The tap runs twenty frames, a third of a second. At 0.09 s a picture that is 0.33 / 0.09,
    // about 3.7 steps, so a restarted animation has reached picture 3 at most.
    EXPECT_LT(hero->ShownFrame(), 4) << "the new hero starts from its first frame";
    Tap(*hero->panel->Q<engine::ui::Button>("CloseBtn"));
    const int stopped = hero->ShownFrame();
    Frames(30);
    EXPECT_EQ(hero->ShownFrame(), stopped) << "hidden again: the animation stops";
}

// A save whose hero in play matches no row of the hero table. The panel then has no page to open
// on and must hold index -1 without failing.
class UnknownHeroInPlayTest : public TabPanelsTest {
protected:
    void PrepareRecord(Data::PlayerData& player) override { player.CurrentHero = static_cast<HeroKey>(99); }
};

TEST_F(UnknownHeroInPlayTest, NoPageIsOpenAndTheNextButtonLeadsToTheFirstHero) {
    EXPECT_EQ(hero->currentHeroIndex, -1);
    EXPECT_FALSE(hero->lvUpBtn->EnabledSelf());
    EXPECT_FALSE(hero->nextSelectRdo->Visible());
    Tap(Tab(3));
    EXPECT_EQ(hero->ShownFrame(), -1) << "nothing to animate";
    // Stepping forward from -1 gives 0, so the ordinary next button leads out of the empty state.
    Tap(*hero->nextBtn);
    EXPECT_EQ(hero->currentHeroIndex, 0);
    EXPECT_EQ(hero->titleLabel->Text(), HeroAt(0).Name + " 1级");
}

class ArtifactsWithSoulsTest : public TabPanelsTest {
protected:
    // Enough for several summons and a ten-level upgrade, so that no step in these tests fails for
    // lack of souls.
    void PrepareRecord(Data::PlayerData& player) override { player.Soul = BFN(1e6); }
};

TEST_F(ArtifactsWithSoulsTest, SummonReSummonLevelUpAndRecycleByTap) {
    EXPECT_TRUE(screen->rdArtifactTab->Visible()) << "an affordable summon lights the tab";
    EXPECT_TRUE(artifacts->emptyLabel->Displayed());
    EXPECT_FALSE(artifacts->recycleBtn->EnabledSelf());
    EXPECT_EQ(artifacts->summonBtn->Text(), GameBtnText::GetArtifactSummonBtnText(*Service::ArtifactService::SummonCost()));
    Tap(Tab(4));
    ASSERT_TRUE(artifacts->Shown());
    EXPECT_FALSE(screen->rdArtifactTab->Visible()) << "opening the panel clears the badge";

    // Summon.
    const BFN soul = GameData::Player().Soul, cost = SummonCost();
    Tap(*artifacts->summonBtn);
    EXPECT_TRUE(BoxText().ends_with("是否召唤第1件神器?")) << BoxText();
    Confirm();
    ASSERT_EQ(GameData::Player().ArtifactData.size(), 1u);
    EXPECT_EQ(GameData::Player().Soul, soul - cost);
    EXPECT_EQ(saves, 1);
    // Which artifact comes is random, so its id is read from the record. With a single entry, the
    // first one is the one just summoned.
    const std::int32_t first = GameData::Player().ArtifactData.begin()->first;
    EXPECT_EQ(artifacts->lastSummonArtifactId, first);
    EXPECT_EQ(artifacts->equipRows.size(), 1u);
    EXPECT_FALSE(artifacts->emptyLabel->Displayed());
    EXPECT_TRUE(artifacts->recycleBtn->EnabledSelf());
    auto* dialog = GlobalUI::ItemDialog();
    EXPECT_EQ(dialog->TitleLabel().Text(), "召唤神器");
    EXPECT_EQ(dialog->NameLabel().Text(), Cfg::ConfigTable::ArtifactDict().Get(first).Name);
    EXPECT_EQ(artifacts->summonBtn->Text(), GameBtnText::GetArtifactSummonBtnText(*Service::ArtifactService::SummonCost()))
        << "the next summon's price";

    // Re-summon for an advert: the row of the one just summoned is replaced, at level 1.
    dialog->RefreshBtnClick();
    Frames(20);
    EXPECT_TRUE(BoxText().ends_with("是否观看广告重新召唤神器？"));
    Confirm();
    EXPECT_FALSE(dialog->RefreshBtn().EnabledSelf()) << "off while the advert runs";
    WatchAdvert();
    ASSERT_EQ(GameData::Player().ArtifactData.size(), 1u);
    const std::int32_t second = GameData::Player().ArtifactData.begin()->first;
    // The new draw must exclude the artifact it replaces, so this holds on each run although the
    // draw is random.
    EXPECT_NE(second, first);
    EXPECT_EQ(artifacts->lastSummonArtifactId, second);
    EXPECT_EQ(artifacts->equipRows.size(), 1u);
    EXPECT_TRUE(artifacts->equipRows.contains(second));
    EXPECT_EQ(dialog->NameLabel().Text(), Cfg::ConfigTable::ArtifactDict().Get(second).Name);
    EXPECT_TRUE(dialog->RefreshBtn().EnabledSelf());
    EXPECT_EQ(Toast(), "重新召唤神器成功");
    dialog->ConfirmClick();
    Frames(30);

    // Level-up by the row's button with the multiple 10.
    Tap(*artifacts->multipleBtn->MultipleButtons()[1]);
    // Looked up only now, since the re-summon replaced the earlier row and a pointer to that one
    // would be stale.
    auto* row = artifacts->equipRows.at(second);
    EXPECT_TRUE(row->EquipBtn().Text().starts_with("<size=85%>X 10</size>")) << row->EquipBtn().Text();
    const BFN lvUp = GameFormula::GetArtifactLvUpSoul(1, Cfg::ConfigTable::ArtifactDict().Get(second), 10);
    const BFN before = GameData::Player().Soul;
    Tap(row->EquipBtn());
    // Summoned at level 1 and raised by ten, so level 11. The cost above is asked for the same
    // start level and step.
    EXPECT_EQ(GameData::Player().ArtifactData.at(second), 11);
    EXPECT_EQ(GameData::Player().Soul, before - lvUp);

    // Recycle after two confirmations and an advert: every soul spent comes back.
    const BFN spent = Service::SaveService::GetSoulCost(GameData::Player());
    const BFN now = GameData::Player().Soul;
    Tap(*artifacts->recycleBtn);
    EXPECT_EQ(Box().TitleLabel().Text(), "回收神器");
    Confirm();
    EXPECT_EQ(Box().TitleLabel().Text(), "再次确认");
    Confirm();
    WatchAdvert();
    EXPECT_TRUE(GameData::Player().ArtifactData.empty());
    EXPECT_EQ(GameData::Player().Soul, now + spent);
    EXPECT_TRUE(artifacts->equipRows.empty());
    EXPECT_TRUE(artifacts->emptyLabel->Displayed());
    EXPECT_FALSE(artifacts->recycleBtn->EnabledSelf());
    EXPECT_EQ(artifacts->summonBtn->Text(), GameBtnText::GetArtifactSummonBtnText(*Service::ArtifactService::SummonCost()));
}

TEST_F(ArtifactsWithSoulsTest, ASkippedAdvertKeepsTheArtifacts) {
    Tap(Tab(4));
    Tap(*artifacts->summonBtn);
    Confirm();
    ASSERT_EQ(GameData::Player().ArtifactData.size(), 1u);
    // The summon's dialog is still open. It is closed first so that the next tap reaches the
    // panel's recycle button.
    GlobalUI::ItemDialog()->ConfirmClick();
    Frames(30);
    Tap(*artifacts->recycleBtn);
    Confirm();
    Confirm();
    // Lets the confirmed advert begin, so that Close() interrupts a running video. The
    // confirmations alone must not recycle anything.
    Frames(10);
    adSdk->Close();  // skipped before its end
    Frames(3);
    EXPECT_EQ(GameData::Player().ArtifactData.size(), 1u);
    EXPECT_EQ(artifacts->equipRows.size(), 1u);
}

class EveryArtifactOwnedTest : public TabPanelsTest {
protected:
    void PrepareRecord(Data::PlayerData& player) override {
        for (const auto& row : Cfg::ConfigTable::ArtifactDict().Values())
            player.ArtifactData[row.Id] = 3;
        // Souls in plenty, so the disabled button and the unlit badge can only mean that nothing
        // is left to summon, not that the price is too high.
        player.Soul = BFN(1e9);
    }
};

TEST_F(EveryArtifactOwnedTest, NothingIsLeftToSummonOrReSummon) {
    EXPECT_EQ(artifacts->equipRows.size(), Cfg::ConfigTable::ArtifactDict().Values().size());
    EXPECT_EQ(artifacts->summonBtn->Text(), "您已召唤齐全部神器");
    EXPECT_FALSE(artifacts->summonBtn->EnabledSelf());
    EXPECT_FALSE(screen->rdArtifactTab->Visible());
    // Called directly, because with nothing summoned in this test there is no summon dialog whose
    // button could be tapped.
    artifacts->ReSummonClick();
    Frames(20);
    EXPECT_EQ(BoxText(), "<line-height=150%>当前已经是最后一件神器，无法再随机");
}

class RunesTest : public TabPanelsTest {
protected:
    void PrepareRecord(Data::PlayerData& player) override {
        // Exactly one craft and one rune to identify: each action is possible once at multiple 1
        // and impossible at multiple 10.
        player.RuneFragments = Cfg::ConfigTable::Global().CraftingRuneFragmentsCount();  // one craft exactly
        player.OriginalRunes = 1;
    }
    // Picks a multiple by its position in the button row; index 1 is the multiple of ten.
    engine::ui::Button& Multiple(int index) { return *runes->multipleBtn->MultipleButtons()[static_cast<std::size_t>(index)]; }
};

TEST_F(RunesTest, BadgesFromTheStartAndButtonsByTheChosenMultiple) {
    ASSERT_EQ(runes->runesRows.size(), 8u);
    EXPECT_EQ(runes->runesRows.at(EquipPart::Weapon)->Name(), "Weapon");
    EXPECT_TRUE(screen->rdRunesTab->Visible()) << "current before the panel was ever shown";
    EXPECT_TRUE(runes->rdCraftingBtn->Visible());
    EXPECT_TRUE(runes->rdIdentifyBtn->Visible());
    EXPECT_TRUE(runes->craftingBtn->EnabledSelf());
    EXPECT_TRUE(runes->identifyBtn->EnabledSelf());
    // The price of a single transfer. It enables the rows at multiple 1, but falls short of the
    // tenfold price checked further down.
    GameData::Player().Diamond = 20;
    Events::OnDiamondChange.Invoke();
    EXPECT_TRUE(runes->runesRows.at(EquipPart::Ring)->RunesBtn().EnabledSelf());

    Tap(Tab(5));
    Tap(Multiple(1));
    const int transfer = 10 * Cfg::ConfigTable::Global().TransferRunesCost();
    EXPECT_FALSE(runes->craftingBtn->EnabledSelf()) << "one craft's fragments, ten asked";
    EXPECT_TRUE(runes->rdCraftingBtn->Visible()) << "the badge counts one craft whatever the multiple";
    EXPECT_FALSE(runes->identifyBtn->EnabledSelf());
    EXPECT_EQ(runes->craftingBtn->Text(), GameBtnText::GetRunesCraftingBtnText(10));
    EXPECT_EQ(runes->identifyBtn->Text(), GameBtnText::GetRunesIdentifyBtnText(10));
    // All rows share one price and one multiple, so a change of multiple has to reach each of them
    // and not just the row last used.
    for (const auto& [part, row] : runes->runesRows) {
        EXPECT_EQ(row->RunesBtn().Text(), GameBtnText::GetRunesTransferBtnText(10, transfer));
        EXPECT_FALSE(row->RunesBtn().EnabledSelf());
    }
}

TEST_F(RunesTest, CraftAndIdentifyByTapChangeTheStock) {
    Tap(Tab(5));
    Tap(*runes->craftingBtn);
    const int fragments = Cfg::ConfigTable::Global().CraftingRuneFragmentsCount();
    EXPECT_TRUE(BoxText().ends_with("是否将" + std::to_string(fragments) +
                                    "枚<sprite=6>(符文碎片)合成为1枚<sprite=7>(原始符文)?"))
        << BoxText();
    Confirm();
    // One craft used up all the fragments and added a rune to the one already there: 1 + 1 = 2.
    // Identifying then takes one away again.
    EXPECT_EQ(GameData::Player().RuneFragments, 0);
    EXPECT_EQ(GameData::Player().OriginalRunes, 2);
    EXPECT_EQ(GlobalUI::ItemDialog()->TitleLabel().Text(), "合成成功");
    EXPECT_FALSE(runes->craftingBtn->EnabledSelf());
    EXPECT_FALSE(runes->rdCraftingBtn->Visible());
    GlobalUI::ItemDialog()->ConfirmClick();
    Frames(30);

    Tap(*runes->identifyBtn);
    Confirm();
    EXPECT_EQ(GameData::Player().OriginalRunes, 1);
    // The part that receives the rune is random, so the test adds up all parts and expects one in
    // total. Only a part that holds runes has its row text compared.
    int placed = 0;
    for (const auto& [part, n] : GameData::Player().PartRunes) {
        placed += n;
        if (n > 0) {
            EXPECT_NE(runes->runesRows.at(part)->RunesDesc().Text().find("拥有<b>" + std::to_string(n) + "</b>枚"),
                      std::string::npos);
        }
    }
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(GlobalUI::MultiItemDialog()->TitleLabel().Text(), "鉴定成功");
}

TEST_F(RunesTest, TransfersReportTheGiversInPartOrderAndARefusalChangesNothing) {
    auto& player = GameData::Player();
    player.Diamond = 1000;
    Events::OnDiamondChange.Invoke();
    Tap(Tab(5));
    // Enough diamonds, too few stones on the other parts: confirmed, refused by the service, tipped.
    const std::string before = Saved();
    Tap(runes->runesRows.at(EquipPart::Weapon)->RunesBtn());
    EXPECT_TRUE(BoxText().ends_with("是否花费20<sprite=5>将其他部位的符文石转化为" + PartName(EquipPart::Weapon) + "符文石?"))
        << BoxText();
    Confirm();
    EXPECT_EQ(Toast(), "其他部位的装备符文石总数不足1枚");
    EXPECT_EQ(Saved(), before);

    // Ten stones asked, exactly ten on two other parts: both give all, reported in part order.
    player.PartRunes[EquipPart::Ring] = 4;
    player.PartRunes[EquipPart::Helmet] = 6;
    Tap(Multiple(1));
    Tap(runes->runesRows.at(EquipPart::Weapon)->RunesBtn());
    Confirm();
    EXPECT_EQ(player.PartRunes[EquipPart::Weapon], 10);
    // Ten stones at 20 diamonds each cost 200 of the 1000. The refused attempt before it took
    // nothing.
    EXPECT_EQ(player.Diamond, 800);
    EXPECT_EQ(Box().TitleLabel().Text(), "装备符文石转移情况");
    // The givers come first and the receiving part closes the list, each line with the count
    // before, the count after and the difference.
    EXPECT_EQ(BoxText(), "<line-height=150%>" + PartName(EquipPart::Helmet) + "符文石：6枚 => 0枚 (转出6枚)\n" +
                             PartName(EquipPart::Ring) + "符文石：4枚 => 0枚 (转出4枚)\n" +
                             PartName(EquipPart::Weapon) + "符文石：0枚 => 10枚 (转入10枚)");
    EXPECT_NE(runes->runesRows.at(EquipPart::Weapon)->RunesDesc().Text().find("拥有<b>10</b>枚"), std::string::npos);
}

TEST_F(TabPanelsTest, TheAdvancementReRollsForAWatchedAdvertOnly) {
    Tap(Tab(1));
    // A reference to the live list, so the checks at the end read the new candidates through it.
    // Part, number and title are copies and keep the values from before the re-roll.
    auto& candidates = GameData::NowEnhanceEquips();
    const auto part = GameData::NowEnhanceEquipPart();
    const int number = candidates.front().Enhancement;
    const std::string title = enhance->titleLabel->Text();
    const std::string before = Saved();

    Tap(*enhance->refreshBtn);
    EXPECT_TRUE(BoxText().ends_with("是否观看广告重随进阶装备列表？（最高紫色，品质只影响起始伤害，进阶次数会增加出高品质概率，适度随机）"));
    Confirm();
    Frames(10);
    adSdk->Close();  // skipped: no reward
    Frames(3);
    // Confirming the question is not enough: without a finished advert the saved state must stay
    // identical.
    EXPECT_EQ(Saved(), before);

    Frames(12);  // the next video has loaded
    Tap(*enhance->refreshBtn);
    Confirm();
    WatchAdvert();
    EXPECT_NE(Saved(), before) << "new candidates";
    // A re-roll changes the candidates but not the advancement itself, so the part, the
    // enhancement number and the title must survive it.
    EXPECT_EQ(GameData::NowEnhanceEquipPart(), part);
    EXPECT_EQ(candidates.front().Enhancement, number);
    EXPECT_EQ(enhance->titleLabel->Text(), title);
    EXPECT_GE(candidates.front().BuyPrice, BFN::ONE) << "quoted again";
    EXPECT_EQ(Toast(), "重随成功，进阶装备已刷新");
    EXPECT_EQ(saves, 0) << "the next save stores them";
}

TEST_F(ArtifactsWithSoulsTest, Screenshots) {
    ledger->IncreaseDiamond(480);
    auto& player = GameData::Player();
    player.RuneFragments = 36;
    player.OriginalRunes = 3;
    player.PartRunes[EquipPart::Weapon] = 12;
    player.PartRunes[EquipPart::Ring] = 5;
    // The fields above were written past the services, so these events tell the rune panel to
    // refresh before it is photographed.
    Events::OnRuneFragmentsChange.Invoke();
    Events::OnOriginalRunesChange.Invoke();
    Events::OnIdentifyRuneSuccess.Invoke();
    Tap(Tab(3));
    Frames(30);
    Shoot("main-screen-heroes.png");
    Tap(Tab(4));
    Frames(30);
    Shoot("main-screen-artifacts-empty.png");
    // Each round closes its item dialog and waits before the next tap on the summon button. The
    // three summons fill the list for the second artifact picture, while the first was taken with
    // the list still empty.
    for (int i = 0; i < 3; ++i) {
        Tap(*artifacts->summonBtn);
        Confirm();
        GlobalUI::ItemDialog()->ConfirmClick();
        Frames(30);
    }
    Frames(30);
    Shoot("main-screen-artifacts.png");
    Tap(Tab(5));
    Frames(30);
    Shoot("main-screen-runes.png");
    Tap(Tab(0));
    Frames(30);
    Shoot("main-screen-levelup-icons.png");
}

}  // namespace
