/*
 * These tests buy goods in the shop modal by tapping it like a player, then compare the wallet,
 * the purchase counts, the number of saves and the popups with what the goods table promises. A
 * usual purchase runs Open, TapBuy, ConfirmBox and CloseResult in that order, each running enough
 * frames for its transition before the next tap. Where the interface would stand in the way, a
 * test calls BuyGoods or GrantGoods directly. Refusals are checked by comparing the whole
 * serialized player before and after, so a change to any saved field shows.
 */
#include "QuestShopFixture.h"

#include "Cfg/ConfigTableText.h"
#include "SystemModule/ShopManager.h"

using Data::GameData;
using Tolvane::UI::Library::GoodsItem;

namespace {

class ShopModalTest : public QuestShopTest {
protected:
    // Looked up by goods id; at() throws for an id that has no cell.
    GoodsItem& Cell(int id) { return *shop->goodsItems.at(id); }
    engine::ui::Button& Buy(int id) { return Cell(id).BuyBtnUI(); }
    static const Cfg::Shop::Goods& Goods(int id) { return Cfg::ConfigTable::GoodsTable().Get(id); }
    // The assertion returns from this helper only, so a test goes on after a failed opening with
    // the failure recorded.
    void Open() {
        Tap(*screen->shopBtn);
        ASSERT_TRUE(shop->GetModal().IsShown());
    }
    // Scrolls the cell into view and taps its buy button.
    void TapBuy(int id) {
        // Layout runs first so that scrolling works from current bounds; Tap lays out again and
        // reads where the button ended up.
        Panel().Layout();
        shop->scrollView->ScrollTo(Cell(id));
        Tap(Buy(id));
    }
    Tolvane::UI::Library::MessageBox& Box() { return *GlobalUI::MessageBox(); }
    bool Asking() { return Box().GetModal().IsShown(); }
    // Runs 44 frames in all: 20 inside Tap and 24 for the 0.4 s after it.
    void ConfirmBox() {
        Tap(Box().BtnConfirm());
        Advance(0.4f);
    }
    bool ResultShown() { return GlobalUI::ItemDialog()->GetModal().IsShown(); }
    // Can be called when no result is open; it then only lets the 0.4 s pass.
    void CloseResult() {
        if (ResultShown()) Tap(GlobalUI::ItemDialog()->BtnConfirm());
        Advance(0.4f);
    }
    // Reaching an unlock area is enough to open its system, so the larger of the two areas opens
    // both souls and runes.
    void Unlock() {
        GameData::Record().MaxAreaNumber =
            std::max(Cfg::ConfigTable::Global().MinDropSoulArea(), Cfg::ConfigTable::Global().MinDropRunesArea());
    }
};

TEST_F(ShopModalTest, DiamondGoodsHoldTheirDailyLimitUntilTheCountsExpire) {
    // Goods 7: stored souls for 100 diamonds, three a day.
    Unlock();
    // Tops the balance up to exactly 1000, from which three purchases at 100 must leave the 700
    // checked below.
    ledger->IncreaseDiamond(1000 - P().Diamond);
    Open();
    ASSERT_EQ(Goods(7).DailyLimit, 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Buy(7).EnabledSelf());
        TapBuy(7);
        ASSERT_TRUE(Asking());
        EXPECT_TRUE(Box().ContentLabel().Text().ends_with("确认花费 100 钻石购买商品 <b>20储存灵魂</b>？"));
        ConfirmBox();
        EXPECT_EQ(GameData::GetShoppingCountById(7), i);
        // The count equals i only if opening the shop saves nothing and each purchase saves
        // exactly once.
        EXPECT_EQ(saves, i);
        EXPECT_TRUE(ResultShown());
        EXPECT_EQ(GlobalUI::ItemDialog()->TitleLabel().Text(), "购买成功");
        EXPECT_FALSE(GlobalUI::ItemDialog()->RefreshBtn().Visible());
        CloseResult();
    }
    EXPECT_EQ(P().Diamond, 700);
    EXPECT_EQ(P().SoulStorage, BFN(60));
    EXPECT_FALSE(Buy(7).EnabledSelf()) << "at the limit";
    const std::string before = Saved();
    // The button is disabled now, so the purchase is called directly: BuyGoods has to hold the
    // limit itself, without even asking.
    shop->BuyGoods(Cell(7), Goods(7));
    Frames(20);
    EXPECT_FALSE(Asking());
    EXPECT_EQ(Saved(), before);

    // The count's period ends: the records drop it and the next opening shows the goods for sale again.
    Tap(shop->BtnConfirm());
    Advance(0.5f);
    // Two days are 172800 s of play time. The clock has to move before RefreshShoppingData, which
    // judges the counts against it, and the event then tells listeners about records already
    // refreshed.
    GameData::Record().CurrentPlayTime += 2 * 24 * 3600;
    SystemModule::ShopManager::RefreshShoppingData();
    Core::EventSystem::Events::OnDailyRefresh.Invoke();
    Open();
    EXPECT_EQ(GameData::GetShoppingCountById(7), 0);
    EXPECT_TRUE(Buy(7).EnabledSelf());
}

TEST_F(ShopModalTest, APaymentRefusedAtTheConfirmationPlaysTheRefusalAndChangesNothing) {
    // Goods 6: eight hours of income for 50 diamonds. The balance drops between the tap and the answer.
    ledger->IncreaseDiamond(60 - P().Diamond);
    Open();
    ASSERT_TRUE(Buy(6).EnabledSelf());
    TapBuy(6);
    ASSERT_TRUE(Asking());
    // 60 covered the price of 50 when the button was tapped, but the 40 left now does not, so the
    // answer to the box must check the balance again.
    ASSERT_TRUE(ledger->ReduceDiamond(20));
    // Taken after the deduction, so the comparison sees only what the confirmation does.
    const std::string before = Saved();
    const int savesBefore = saves;
    ConfirmBox();
    EXPECT_EQ(Saved(), before) << "no goods, no count, no payment";
    EXPECT_EQ(saves, savesBefore);
    EXPECT_EQ(LastSound(), "Audio/PayFail");
    EXPECT_FALSE(ResultShown());
    EXPECT_FALSE(Buy(6).EnabledSelf()) << "short of diamonds now";
}

TEST_F(ShopModalTest, ExactlyThePriceBuysAndEveryDiamondButtonFollowsTheBalance) {
    Unlock();
    // 100 is exactly the price of goods 7, above the 50 of goods 6 and below the 150 of goods 8,
    // which tests the comparison on both sides and at equality.
    ledger->IncreaseDiamond(100 - P().Diamond);
    Open();
    EXPECT_TRUE(Buy(7).EnabledSelf());
    EXPECT_TRUE(Buy(6).EnabledSelf());
    EXPECT_FALSE(Buy(8).EnabledSelf()) << "150";
    TapBuy(7);
    ConfirmBox();
    CloseResult();
    EXPECT_EQ(P().Diamond, 0);
    // With nothing left in the wallet only goods paid by advert may stay enabled, since they don't
    // depend on the balance.
    for (const auto& goods : Cfg::ConfigTable::GoodsTable().Values())
        EXPECT_EQ(Buy(goods.Id).EnabledSelf(), goods.BuyMethod == Cfg::Shop::BuyMethod::AD) << goods.Id;
    // No frame runs between this gain and the checks, so the buttons must be updated within the
    // call itself.
    ledger->IncreaseDiamond(60);
    EXPECT_TRUE(Buy(6).EnabledSelf()) << "a gain re-evaluates the buttons at once";
    EXPECT_TRUE(Buy(9).EnabledSelf());
    EXPECT_FALSE(Buy(10).EnabledSelf());
}

TEST_F(ShopModalTest, SoulAndRuneGoodsWaitForTheirSystems) {
    // Enough diamonds for all three purchases, so only the unlock area can refuse one.
    ledger->IncreaseDiamond(1000);
    const auto& global = Cfg::ConfigTable::Global();
    struct Case {
        int goods, unlockArea;
        const char* system;
    };
    Open();
    for (const Case& c : {Case{7, global.MinDropSoulArea(), "神器"}, Case{8, global.MinDropRunesArea(), "符文"},
                          Case{9, global.MinDropRunesArea(), "符文"}}) {
        SCOPED_TRACE(c.goods);
        // One area short must give the toast in place of the confirmation box; the exact area, set
        // further down, must let the purchase through. Goods 8 and 9 share an unlock area, so each
        // round has to step back below it first.
        GameData::Record().MaxAreaNumber = c.unlockArea - 1;
        const std::string before = Saved();
        TapBuy(c.goods);
        EXPECT_FALSE(Asking());
        EXPECT_EQ(Toast(), "通过" + std::to_string(c.unlockArea) + "关解锁" + c.system + "系统后才可购买");
        EXPECT_EQ(Saved(), before);
        Advance(3.5f);  // the toast has gone
        GameData::Record().MaxAreaNumber = c.unlockArea;
        TapBuy(c.goods);
        EXPECT_TRUE(Asking());
        ConfirmBox();
        CloseResult();
    }
    EXPECT_EQ(P().OriginalRunes, Goods(8).GoodsValue);
    EXPECT_EQ(P().RuneFragments, Goods(9).GoodsValue);
}

TEST_F(ShopModalTest, EveryAdvertPathPaysOnlyForAWatchedVideoAndGivesTheButtonBack) {
    // Goods 2: ten diamonds per watched advert, three a day.
    struct Path {
        const char* name;
        engine::LocalAdSettings settings;
        float watch;  // seconds before the close button
        bool paid;
    };
    // The video lasts 1 s, which the watch times are chosen around: one path closes after its end,
    // the other before it.
    auto settings = [](bool noVideo, bool failPlay) {
        engine::LocalAdSettings s;
        s.noVideo = noVideo;
        s.failPlay = failPlay;
        s.videoSeconds = 1;
        s.reloadSeconds = 0.1f;
        return s;
    };
    const std::vector<Path> paths{
        {"watched", settings(false, false), 1.2f, true},
        {"skipped", settings(false, false), 0.4f, false},
        {"no video", settings(true, false), 0, false},
        {"failed", settings(false, true), 0, false},
    };
    Open();
    int paid = 0;
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        adSdk->SetSettings(path.settings);
        // Waits 0.3 s, longer than the 0.1 s reload, so the new settings have had time to take
        // effect before the tap.
        Advance(0.3f);
        const int diamonds = P().Diamond, savesBefore = saves;
        TapBuy(2);
        ASSERT_TRUE(Asking());
        EXPECT_TRUE(Box().ContentLabel().Text().ends_with("确认观看广告获得特殊效果吗？（BUFF类未结束时，重复观看时间不会累计）"));
        // Tap is used here instead of ConfirmBox because its frames count towards the video. The
        // skipped path closes at most 20 + 24 frames, about 0.73 s, after the tap; ConfirmBox
        // would stretch that to 68 frames, about 1.13 s, past the end of the 1 s video.
        Tap(Box().BtnConfirm());
        // A zero watch time marks the paths on which no advert comes up, so there is nothing to
        // close.
        if (path.watch > 0) {
            EXPECT_TRUE(adSdk->IsShowing());
            EXPECT_FALSE(Buy(2).EnabledSelf()) << "off while the advert plays";
            Advance(path.watch);
            adSdk->Close();
        }
        Frames(3);
        // Adds 1 for a paid path and 0 otherwise. Only the first path pays, so the count and the
        // label must stay at 1/3 through the three that follow.
        paid += path.paid;
        EXPECT_EQ(P().Diamond - diamonds, path.paid ? 10 : 0);
        EXPECT_EQ(saves - savesBefore, path.paid ? 1 : 0);
        EXPECT_EQ(GameData::GetShoppingCountById(2), paid);
        EXPECT_EQ(ResultShown(), path.paid);
        EXPECT_TRUE(Buy(2).EnabledSelf()) << "the finish gives the button back";
        EXPECT_EQ(Buy(2).Text(), "<sprite=10> 今日 " + std::to_string(paid) + "/3");
        CloseResult();
        Advance(3.5f);  // a failure's tip goes
    }
}

TEST_F(ShopModalTest, MoneyIsHoursOfIncomeAndABuffBoughtTwiceRestartsItsTime) {
    // Goods 1: two hours of income; goods 3: double money for 300 s.
    Open();
    BFN kills;
    // Worked out before the grant, from the same player state: 7200 s are the two hours. The kills
    // argument is only there for the call and isn't read.
    const BFN income = P().GetOfflineMoney(7200, kills);
    const BFN money = P().Money;
    // GrantGoods is called without the confirmation box, so these checks concern the goods alone
    // and not their payment.
    ShopModal::GrantGoods(Goods(1));
    EXPECT_EQ(P().Money - money, income);

    int bought = 0;
    // Subscribed before the first grant so that both purchases of the buff would be counted.
    Core::EventSystem::Events::OnBuyBuff.Add(
        Core::EventSystem::Callback<Data::Model::BuffData>([&](Data::Model::BuffData) { ++bought; }));
    ShopModal::GrantGoods(Goods(3));
    auto& buff = P().BuffDict.begin()->second;
    // 12 s left tells the outcomes apart: a restart gives 300, adding up would give 312, and
    // ignoring the purchase would leave 12.
    buff.DurationRemainTime = 12;
    ShopModal::GrantGoods(Goods(3));
    EXPECT_EQ(P().BuffDict.size(), 1u);
    EXPECT_EQ(P().BuffDict.begin()->second.DurationRemainTime, 300);
    EXPECT_EQ(bought, 1) << "only the first purchase starts a countdown";
}

TEST_F(ShopModalTest, ScrollingHidesTheGoodsTooltip) {
    Open();
    Tap(Cell(1).IconUI());
    auto* tooltip = GlobalUI::Tooltip();
    EXPECT_TRUE(tooltip->IsShown());
    EXPECT_EQ(tooltip->TitleLabel().Text(), Cfg::ConfigTableText::GetRealName(Goods(1)));
    // The tooltip must vanish within this call, as no frame runs before the check.
    shop->scrollView->SetScrollOffset({0, 180});
    EXPECT_FALSE(tooltip->IsShown());
}

TEST_F(ShopModalTest, Screenshot) {
    ledger->IncreaseMoney(BFN(1.25e6));
    ledger->IncreaseDiamond(120 - P().Diamond);
    // Seeds purchase counts before opening, so that the pictures show goods already partly used
    // today.
    GameData::AddShoppingCount(2, 1);
    for (int i = 0; i < 5; ++i) GameData::AddShoppingCount(4, 1);
    Open();
    Screenshot("shop-modal.png");
    Panel().Layout();
    shop->scrollView->ScrollTo(Cell(10));
    Screenshot("shop-modal-diamonds.png");
    // The 120 diamonds cover the 50 for goods 6, so the tap brings up the confirmation box for the
    // last picture.
    TapBuy(6);
    Screenshot("shop-modal-confirm.png");
}

}  // namespace
