/*
 * Drives the shared tooltip, the item dialogs and their item boxes through GlobalUI, as game code
 * would reach them. A test calls Show, advances time so that layout and transitions can run, and
 * then reads styles, texts and positions or clicks a button. Much of it concerns reuse: each popup
 * is a single object shown again and again, so a new Show must replace what the last one left
 * behind, callbacks included.
 */
#include "popups/PopupTestSupport.h"

#include "UI/Library/ItemBox.h"
#include "UI/Library/Modal.h"
#include "engine/ui/Panel.h"

using engine::ui::Length;
using engine::ui::Property;
using engine::ui::Rect;

namespace {

// Reads an unset property as Auto, so an edge that was cleared and one that was set to Auto
// compare equal.
Length Get(const engine::ui::Element& e, Property p) {
    const auto* v = e.Style().Get(p);
    return v ? std::get<Length>(*v) : Length::Auto();
}

}  // namespace

TEST_F(PopupTest, TooltipSitsOnTheRoomierSideAndMirrorsItsArrow) {
    auto& tip = *GlobalUI::Tooltip();
    EXPECT_EQ(tip.RootRect(), (Rect{0, 0, 1080, 1920}));
    auto& whole = Panel().Root();
    struct Case {
        Rect target;
        Length left, right, top, bottom;
        engine::ui::Scale mirror;
    };
    // Worked out on the 1080 by 1920 root. To the right, left is 540 + 100 = 640. To the left,
    // right is 1080 - 800 = 280 and the arrow flips in x. Growing upwards, bottom is 1920 - (1500
    // + 80) = 340 and the arrow flips in y.
    const Case cases[] = {
        // Exactly at half the width: to the right, unmirrored.
        {{540, 300, 100, 80}, Length::Px(640), Length::Auto(), Length::Px(300), Length::Auto(), {1, 1}},
        {{800, 300, 100, 80}, Length::Auto(), Length::Px(280), Length::Px(300), Length::Auto(), {-1, 1}},
        // In the lower half of the box: grows up from the target's bottom.
        {{100, 1500, 100, 80}, Length::Px(200), Length::Auto(), Length::Auto(), Length::Px(340), {1, -1}},
    };
    // The same tooltip serves all cases, so each Show must also clear the opposite edge set before
    // it. The second case, for example, has to turn left from 640 back to Auto.
    for (const auto& c : cases) {
        tip.Show(c.target, whole, "攻击力", "提高所有伤害");
        const auto& body = tip.Body();
        EXPECT_EQ(Get(body, Property::Left), c.left);
        EXPECT_EQ(Get(body, Property::Right), c.right);
        EXPECT_EQ(Get(body, Property::Top), c.top);
        EXPECT_EQ(Get(body, Property::Bottom), c.bottom);
        EXPECT_EQ(std::get<engine::ui::Scale>(*tip.Background().Style().Get(Property::Scale)), c.mirror);
    }
    EXPECT_TRUE(tip.IsShown());
    // A missing title hides the label, while an empty string keeps it displayed without text. The
    // two are not interchangeable.
    tip.Show({10, 10, 10, 10}, whole, std::nullopt, "无标题");
    Advance(PopupTest::kFrame);
    EXPECT_FALSE(tip.TitleLabel().Displayed());
    tip.Show({10, 10, 10, 10}, whole, "", "空标题");
    Advance(PopupTest::kFrame);
    EXPECT_TRUE(tip.TitleLabel().Displayed());
    EXPECT_EQ(tip.TitleLabel().Text(), "");
    tip.Hide();
    EXPECT_FALSE(tip.IsShown());
}

TEST_F(PopupTest, ItemDialogForgetsItsCallbacksOnConfirm) {
    auto& dialog = *GlobalUI::ItemDialog();
    int confirmed = 0, refreshed = 0;
    // This overload takes no refresh callback, so the refresh button stays hidden and the seamless
    // class stays off the image.
    dialog.Show("获得装备", "铁剑", "伤害 +10%", engine::Sprite{}, [&] { ++confirmed; });
    Advance(0.5f);
    EXPECT_TRUE(dialog.GetModal().IsShown());
    EXPECT_FALSE(dialog.RefreshBtn().Visible());
    EXPECT_FALSE(dialog.ItemImg().HasClass(Tolvane::UI::Library::ItemDialog::seamLessUss));
    const auto centreX = [](const engine::ui::Element& e) {
        return e.WorldBound().x + e.WorldBound().width / 2;
    };
    EXPECT_NEAR(centreX(dialog.BtnConfirm()), centreX(dialog.GetModal().Box()), 1)
        << "a lone button is centred";

    // Shown again while still open. The flag turns the seamless class on, and passing a refresh
    // callback brings up the second button to the left of confirm.
    dialog.Show(
        "神器", "火焰之心", "暴击 +5%", engine::Sprite{}, true, [&] { ++confirmed; }, [&] { ++refreshed; });
    Advance(0.1f);
    EXPECT_TRUE(dialog.RefreshBtn().Visible());
    EXPECT_LT(centreX(dialog.RefreshBtn()), centreX(dialog.GetModal().Box()));
    EXPECT_GT(centreX(dialog.BtnConfirm()), centreX(dialog.GetModal().Box()));
    EXPECT_TRUE(dialog.ItemImg().HasClass(Tolvane::UI::Library::ItemDialog::seamLessUss));
    dialog.RefreshBtn().Click();
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(dialog.GetModal().IsShown()) << "a refresh keeps it open";
    dialog.RefreshView("冰霜之心", "暴击 +6%", engine::Sprite{});
    EXPECT_EQ(dialog.NameLabel().Text(), "冰霜之心");

    dialog.BtnConfirm().Click();
    // The first Show passed a confirm callback too, but it was replaced before any click, so the
    // count is 1 and not 2.
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(dialog.BtnConfirm().EnabledSelf());
    // Calls the handler directly, which does not depend on the state of the button. The callback
    // was dropped on confirm, so the count stays at 1.
    dialog.RefreshBtnClick();  // during the closing transition
    EXPECT_EQ(refreshed, 1);
    Advance(0.5f);
    EXPECT_FALSE(dialog.GetModal().IsShown());
}

TEST_F(PopupTest, ItemDialogOpenedFromItsOwnConfirmStaysOpen) {
    auto& dialog = *GlobalUI::ItemDialog();
    int second = 0;
    // The confirm callback shows the same dialog again from inside the click. Closing the first
    // round must neither hide the second nor erase the callback it has just stored.
    dialog.Show("鉴定", "符文一", "", engine::Sprite{},
                [&] { dialog.Show("鉴定", "符文二", "", engine::Sprite{}, [&] { ++second; }); });
    Advance(0.5f);
    dialog.BtnConfirm().Click();
    Advance(0.5f);
    EXPECT_TRUE(dialog.GetModal().IsShown());
    EXPECT_EQ(dialog.NameLabel().Text(), "符文二");
    dialog.BtnConfirm().Click();
    EXPECT_EQ(second, 1);
}

TEST_F(PopupTest, MultiItemDialogListsTheItemsInOrder) {
    auto& dialog = *GlobalUI::MultiItemDialog();
    int confirmed = 0;
    // An empty list is valid: the dialog opens with no boxes.
    dialog.Show("奖励", {}, [&] { ++confirmed; });
    Advance(0.5f);
    EXPECT_TRUE(dialog.GetModal().IsShown());
    EXPECT_EQ(dialog.ItemContainer().ChildCount(), 0u);

    // Shown with a null callback over the open dialog. The boxes must match the new list, and
    // confirming must cope with having nothing to call.
    dialog.Show("奖励", {{"钻石 x100", {}}, {"符文碎片 x5", {}}}, nullptr);
    auto boxes = dialog.ItemContainer().QueryAll<Tolvane::UI::Library::ItemBox>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->NameLabel().Text(), "钻石 x100");
    EXPECT_EQ(boxes[1]->NameLabel().Text(), "符文碎片 x5");
    EXPECT_FALSE(boxes[0]->ItemImg().HasClass(Tolvane::UI::Library::ItemBox::seamlessUss));
    dialog.BtnConfirm().Click();
    EXPECT_EQ(confirmed, 0) << "the new show replaced the callback";
    Advance(0.5f);
    EXPECT_FALSE(dialog.GetModal().IsShown());
}

TEST_F(PopupTest, ItemBoxReportsFocusOnItsIcon) {
    auto& dialog = *GlobalUI::MultiItemDialog();
    dialog.Show("奖励", {{"钻石", {}}}, nullptr);
    // Layout has to run first, otherwise the icon has no size and the rectangle reported on focus
    // would be empty.
    Advance(0.5f);
    auto* box = dialog.ItemContainer().Q<Tolvane::UI::Library::ItemBox>();
    Rect focused;
    int blurs = 0;
    box->AddIconFocusEvent([&](Rect r) { focused = r; });
    box->AddIconBlurEvent([&] { ++blurs; });
    box->ItemImg().Focus();
    EXPECT_EQ(focused, box->ItemImg().WorldBound());
    EXPECT_GT(focused.width, 0);
    box->ItemImg().Blur();
    EXPECT_EQ(blurs, 1);
    box->SetIconGrey(true);
    EXPECT_TRUE(box->ItemImg().HasClass(Tolvane::UI::Library::ItemBox::greyUss));
}
