/*
 * Follows popups through their whole life: hidden at start, shown, closing and shown again.
 * Closing happens in two stages, since the hide classes are set at once while the modal still
 * counts as shown until the mask's transition ends. The tests therefore check right after a click
 * and again after advancing time. The last test drives one of the shared modal frames through a
 * controller derived from ModalBaseController.
 */
#include "popups/PopupTestSupport.h"

#include "UI/Library/Modal.h"
#include "UI/Modal/ModalBaseController.h"

using Tolvane::UI::Library::Modal;

namespace {

// Tells whether the hide styles are on, which is not the same as IsShown: during the closing
// transition both are true.
bool Hiding(const Modal& m) {
    return m.Mask().HasClass(Modal::maskHideUss) && m.Box().HasClass(Modal::boxHideUss);
}

}  // namespace

TEST_F(PopupTest, EveryPopupStartsHiddenWithoutATransition) {
    auto& panel = Panel();
    // Checks the pointers up front because the loop below dereferences them.
    ASSERT_TRUE(GlobalUI::MessageBox() && GlobalUI::MessageTip() && GlobalUI::AreaTip() &&
                GlobalUI::EnemyTip() && GlobalUI::Tooltip() && GlobalUI::ItemDialog() &&
                GlobalUI::MultiItemDialog());
    // The dialogs show and hide through their modal frame.
    for (auto* popup : std::initializer_list<Tolvane::UI::Library::Base::AbsolutePositionVisualElement*>{
             &GlobalUI::MessageBox()->GetModal(), GlobalUI::MessageTip(), GlobalUI::AreaTip(),
             GlobalUI::EnemyTip(), GlobalUI::Tooltip(), &GlobalUI::ItemDialog()->GetModal(),
             &GlobalUI::MultiItemDialog()->GetModal()}) {
        EXPECT_FALSE(popup->IsShown()) << popup->Name();
        EXPECT_FALSE(popup->Visible()) << popup->Name();
        popup->Walk([&](engine::ui::Element& e) {
            EXPECT_FALSE(e.HasRunningTransitions()) << e.Name();
            return true;
        });
    }
    EXPECT_TRUE(Hiding(GlobalUI::MessageBox()->GetModal()));
    // The point is the middle of the 1080 by 1920 screen, where a popup would most likely be in
    // the way.
    EXPECT_EQ(panel.Pick({540, 960}), nullptr) << "hidden popups take no taps";
}

TEST_F(PopupTest, AlertShowsTheContentWithOneButtonAndConfirmCloses) {
    auto& box = *GlobalUI::MessageBox();
    box.Alert("金币不足");
    Advance(0.5f);
    EXPECT_TRUE(box.GetModal().IsShown());
    EXPECT_FALSE(Hiding(box.GetModal()));
    EXPECT_EQ(box.TitleLabel().Text(), "");
    // The box puts the line-height tag in front of the content, so the label's text is not equal
    // to the string passed in.
    EXPECT_EQ(box.ContentLabel().Text(), "<line-height=150%>金币不足");
    EXPECT_EQ(box.BtnConfirm().Text(), "确认");
    EXPECT_FALSE(box.BtnCancel().Displayed());
    // Picks near the corner, away from the box, to hit the mask.
    EXPECT_NE(Panel().Pick({20, 20}), nullptr) << "the mask keeps taps from the battle field";

    box.BtnConfirm().Click();
    EXPECT_EQ(audio->seSrc.LastPlayedClip(), "Audio/BtnConfirm2");
    // The button is disabled as soon as it is clicked, so a second tap during the transition
    // cannot confirm twice.
    EXPECT_FALSE(box.BtnConfirm().EnabledSelf());
    EXPECT_TRUE(Hiding(box.GetModal()));
    EXPECT_TRUE(box.GetModal().IsShown()) << "visible until the mask's transition ends";
    Advance(0.5f);
    EXPECT_FALSE(box.GetModal().IsShown());
}

TEST_F(PopupTest, ABoxShownAgainDuringItsHideStaysOpen) {
    auto& box = *GlobalUI::MessageBox();
    int confirmed = 0;
    // The confirm callback opens the next box while the first one's hide runs.
    box.Confirm("提示", "转生吗？", [&] {
        ++confirmed;
        box.Alert("转生成功");
    });
    Advance(0.5f);
    box.BtnConfirm().Click();
    EXPECT_EQ(confirmed, 1);
    // Waits longer than a hide takes. If the end of the first hide were still acted on, it would
    // close the new box here.
    Advance(1.f);
    EXPECT_TRUE(box.GetModal().IsShown());
    EXPECT_FALSE(Hiding(box.GetModal()));
    EXPECT_TRUE(box.BtnConfirm().EnabledSelf());
    EXPECT_EQ(box.ContentLabel().Text(), "<line-height=150%>转生成功");

    // Reopened a few frames into the hide.
    box.Close();
    Advance(0.1f);
    // Makes sure the hide is really under way, otherwise the next Alert would not test an
    // interrupted transition.
    EXPECT_TRUE(box.GetModal().Mask().HasRunningTransitions());
    box.Alert("再来一次");
    Advance(1.f);
    EXPECT_TRUE(box.GetModal().IsShown());
    EXPECT_FALSE(Hiding(box.GetModal()));
}

TEST_F(PopupTest, ConfirmThatKeepsTheBoxOpenUntilClosed) {
    auto& box = *GlobalUI::MessageBox();
    int confirmed = 0, cancelled = 0;
    // The final false keeps the box open after confirm, so its button stays enabled and both
    // clicks below are counted. Cancel still closes the box and disables both buttons.
    box.Confirm(
        "离线收益", "观看广告可获得双倍", "双倍领取", "直接领取", [&] { ++confirmed; }, [&] { ++cancelled; },
        false);
    Advance(0.5f);
    EXPECT_TRUE(box.BtnCancel().Displayed());
    EXPECT_EQ(box.BtnCancel().Text(), "直接领取");
    box.BtnConfirm().Click();
    box.BtnConfirm().Click();
    Advance(0.5f);
    EXPECT_EQ(confirmed, 2);
    EXPECT_TRUE(box.GetModal().IsShown());
    EXPECT_TRUE(box.BtnConfirm().EnabledSelf());

    box.BtnCancel().Click();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(audio->seSrc.LastPlayedClip(), "Audio/BtnCancel2");
    EXPECT_FALSE(box.BtnConfirm().EnabledSelf());
    EXPECT_FALSE(box.BtnCancel().EnabledSelf());
    Advance(0.5f);
    EXPECT_FALSE(box.GetModal().IsShown());
}

namespace {

// A modal driven by the base controller, found in the shared popups' document.
class TestModal : public ModalBaseController<TestModal> {
public:
    // The name selects the frame to control. It is the same one the item dialog uses, which is why
    // the two addresses compared in the test are equal.
    std::string ModalName() const override { return "ItemDialogParent"; }
    // Counts the click and then hands over to the base method. Without that call the modal would
    // stay open.
    void BtnConfirmClick() override {
        ++closes;
        ModalBaseController::BtnConfirmClick();
    }
    int closes = 0;
};

}  // namespace

TEST_F(PopupTest, ModalControllerStartsHiddenAndClosesOnItsConfirmButton) {
    // Added to the object that holds the popups' document, where the controller finds its modal by
    // name.
    auto* controller = ui->Owner().AddComponent<TestModal>();
    ASSERT_EQ(TestModal::Instance(), controller);
    auto& modal = controller->GetModal();
    EXPECT_EQ(&modal, &GlobalUI::ItemDialog()->GetModal());
    EXPECT_FALSE(modal.IsShown());

    controller->Show();
    Advance(0.5f);
    EXPECT_TRUE(modal.IsShown());
    controller->BtnConfirm().onClick.Emit();
    EXPECT_EQ(controller->closes, 1);
    EXPECT_EQ(audio->seSrc.LastPlayedClip(), "Audio/BtnConfirm2");
    Advance(0.5f);
    EXPECT_FALSE(modal.IsShown());

    controller->SetEnabled(false);
    // Emits the signal directly, so the button's own state plays no part. An unchanged count means
    // the controller itself has stopped reacting.
    controller->BtnConfirm().onClick.Emit();
    EXPECT_EQ(controller->closes, 1) << "disabled controllers leave the button alone";
}
