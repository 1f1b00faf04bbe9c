/*
 * Checks the full-screen cover used between scenes: when it hides the view, when it clears, which
 * text it shows and how often it reports completion. The screen starts covered, and raising
 * loadingSucceeded makes it fade out. FadeIn covers it again and raises FadeInComplete, which the
 * fixture counts in completes. Most tests therefore raise the event and wait a second first, to
 * begin from an uncovered screen.
 */
#include "popups/PopupTestSupport.h"

#include "Core/EventSystem/GameEvent.h"
#include "UI/TransitionScreen.h"

// The event and counter are fixture members, so they outlive TearDown, where the engine holding
// the screen and its callback is reset.
class TransitionTest : public PopupTest {
protected:
    void SetUp() override {
        // Runs first because the base registers the panel's update, which the frame stepped below
        // relies on.
        PopupTest::SetUp();
        screen = TransitionScreen::AddTo(*engine::GameObject::Create("Transition"), &loadingSucceeded);
        screen->FadeInComplete.Add(Core::EventSystem::Callback<>([this] { ++completes; }));
        Advance(PopupTest::kFrame);
    }
    bool RootShown() const { return screen->RootElement().Visible(); }

    Core::EventSystem::GameEvent<> loadingSucceeded;
    TransitionScreen* screen = nullptr;
    int completes = 0;
};

TEST_F(TransitionTest, ANewSceneStartsCoveredAndItsFirstFadeOutCompletes) {
    EXPECT_TRUE(RootShown());
    EXPECT_TRUE(screen->Background().HasClass(TransitionScreen::fadeUss));
    EXPECT_FALSE(screen->Background().HasRunningTransitions()) << "covered from the first frame";
    loadingSucceeded.Invoke();
    // The fade-out is still running after 0.2 seconds and over by 0.7.
    Advance(0.2f);
    EXPECT_TRUE(RootShown()) << "fading out";
    Advance(0.5f);
    EXPECT_FALSE(RootShown());

    // The next fade-in is not undone by anything left over from the fade-out.
    screen->FadeIn(std::nullopt);
    Advance(0.7f);
    EXPECT_EQ(completes, 1);
    // Two more idle seconds would let a late hide from the earlier fade-out show itself.
    Advance(2);
    EXPECT_TRUE(RootShown());
    EXPECT_EQ(completes, 1);
}

TEST_F(TransitionTest, FadeInShowsTheCustomTextOrTheLoadingText) {
    loadingSucceeded.Invoke();
    Advance(1);
    struct Case {
        std::optional<std::string_view> text;
        bool loadShown;
    };
    // An empty string is still a given text, so it replaces the loading text with a blank line;
    // only nullopt brings up the loading text.
    for (const Case& c : {Case{"幽暗森林", false}, Case{"", false}, Case{std::nullopt, true}}) {
        screen->FadeIn(c.text);
        Advance(PopupTest::kFrame);
        EXPECT_EQ(screen->LoadTextLabel().Visible(), c.loadShown);
        EXPECT_EQ(screen->ShowTextLabel().Visible(), !c.loadShown);
        // Shown and hidden keep their places; the two texts share one line under the emblem.
        EXPECT_TRUE(screen->LoadTextLabel().Displayed() && screen->ShowTextLabel().Displayed());
        const auto shown = (c.loadShown ? screen->LoadTextLabel() : screen->ShowTextLabel()).WorldBound();
        // The visible text must be centred on x = 540 within one unit, and its vertical centre
        // must lie between 940 and 1100.
        EXPECT_NEAR(shown.x + shown.width / 2, 540, 1);
        EXPECT_LT(std::abs(shown.y + shown.height / 2 - 1020), 80) << "just below the middle";
        if (c.text) {
            EXPECT_EQ(screen->ShowTextLabel().Text(), *c.text);
        }
        // Lets the fade-in complete and the screen clear again before the next case, which gives
        // one completion per case and three in total.
        Advance(1);
        screen->FadeOut();
        Advance(1);
    }
    EXPECT_EQ(completes, 3);
}

TEST_F(TransitionTest, FadeInCompletesOnceAfterTheScreenIsCovered) {
    loadingSucceeded.Invoke();
    Advance(1);
    screen->FadeIn(std::nullopt);
    EXPECT_TRUE(RootShown());
    Advance(0.2f);
    EXPECT_EQ(completes, 0) << "still covering";
    Advance(0.5f);
    EXPECT_EQ(completes, 1);
    Advance(1);
    EXPECT_EQ(completes, 1);
}

TEST_F(TransitionTest, FadeOutWhenUncoveredChangesNothing) {
    loadingSucceeded.Invoke();
    Advance(1);
    EXPECT_FALSE(RootShown());
    screen->FadeOut();
    Advance(1);
    EXPECT_FALSE(RootShown());
    // Shows the root by hand without a fade-in. FadeOut must go by the fade state, not by the
    // root's visibility, and so leaves it shown.
    screen->RootElement().SetVisible(true);
    screen->FadeOut();
    Advance(1);
    EXPECT_TRUE(RootShown()) << "no fade to undo, so the root stays as it is";
}

// While disabled, the screen ignores the loader's event and stays covered; once enabled, the event
// raised again uncovers it.
TEST_F(TransitionTest, FadeOutFollowsTheLoaderOnlyWhileEnabled) {
    screen->SetEnabled(false);
    loadingSucceeded.Invoke();
    Advance(1);
    EXPECT_TRUE(RootShown());
    screen->SetEnabled(true);
    loadingSucceeded.Invoke();
    Advance(1);
    EXPECT_FALSE(RootShown());
}
