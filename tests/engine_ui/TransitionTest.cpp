/*
 * Drives UI style transitions and scheduled callbacks by hand, with each call to the panel's
 * Update moving time on by a chosen number of seconds. The transition tests change a class on one
 * box and then read computed values midway, the end events gathered in the fixture, and callbacks
 * waiting for the box to settle. A wait registered before the next Update already takes the
 * pending class change into account. The last test uses a panel of its own for repeated callbacks.
 */
#include <gtest/gtest.h>

#include "engine/ui/Panel.h"

using namespace engine::ui;

namespace {

struct Fixture {
    Panel panel{400, 400};
    Element* host;
    Element* box;
    std::vector<Property> ended;

    // Update(0) gives the box its first style. Without it a later class change would itself be the
    // first style, which completes at once instead of animating. The handler captures this, so a
    // fixture must stay where it was built.
    explicit Fixture(const char* css) {
        panel.AddStyleSheet(std::make_shared<const StyleSheet>(StyleSheet::Parse(css)));
        host = panel.Root().Make<Element>();
        box = host->Make<Element>();
        box->AddClass("box");
        box->onTransitionEnd.Add([this](const TransitionEndEvent& e) { ended.push_back(e.property); });
        panel.Update(0);
    }
};

constexpr const char* kSheet = R"(
    .box { opacity: 1; bottom: 0; width: 100px; transition: opacity 0.5s linear, bottom 0.2s linear; }
    .box.hide { opacity: 0; bottom: -100px; }
    .box.fast { opacity: 0.5; transition-duration: 0s; }
    .box.recolor { background-color: #ff0000; }
)";

}  // namespace

TEST(Transition, AnimatesAndEndsPerPropertyOnTheElement) {
    Fixture f(kSheet);
    bool settled = false;
    f.box->AddClass("hide");
    f.box->AfterTransitions([&] { settled = true; });
    EXPECT_FALSE(settled);
    f.panel.Update(0.1f);
    // Opacity has run 0.1 of its 0.5 s, so 1 falls to 0.8; bottom has run half of its 0.2 s, from
    // 0 to -50.
    EXPECT_NEAR(f.box->Computed().opacity, 0.8f, 1e-4);
    EXPECT_NEAR(f.box->Computed().bottom.value, -50, 1e-3);
    f.panel.Update(0.1f);
    EXPECT_EQ(f.ended, std::vector<Property>{Property::Bottom});
    EXPECT_FALSE(settled);
    f.panel.Update(0.3f);
    EXPECT_EQ(f.ended, (std::vector<Property>{Property::Bottom, Property::Opacity}));
    EXPECT_TRUE(settled);
    EXPECT_EQ(f.box->Computed().opacity, 0);
    f.panel.Update(1);
    EXPECT_EQ(f.ended.size(), 2u);
}

TEST(Transition, ReversingMidwayStartsFromTheCurrentValue) {
    Fixture f(kSheet);
    f.box->AddClass("hide");
    f.panel.Update(0.25f);
    f.box->RemoveClass("hide");
    // The way back takes the full 0.5 s again: half of it covers half the distance from 0.5 to 1,
    // giving 0.75. A duration shortened to the part already played would reach 1 here.
    f.panel.Update(0.25f);
    EXPECT_NEAR(f.box->Computed().opacity, 0.75f, 1e-4);  // from 0.5 back towards 1, halfway
}

TEST(Transition, ChangesWithoutATransitionCompleteAtOnce) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> change;
    };
    const Case cases[] = {
        {"no transition declared", [](Fixture& f) { f.box->AddClass("recolor"); }},
        {"zero duration", [](Fixture& f) { f.box->AddClass("fast"); }},
        {"nothing changes", [](Fixture& f) { f.box->AddClass("unstyled"); }},
        {"hidden parent",
         [](Fixture& f) {
             f.host->SetVisible(false);
             f.box->AddClass("hide");
         }},
        {"display none",
         [](Fixture& f) {
             f.host->SetDisplayed(false);
             f.box->AddClass("hide");
         }},
        {"first style of a new element",
         [](Fixture& f) {
             // The box had a resolved style before it was detached. Adding it again must not use
             // that old style as the start of a transition.
             auto fresh = f.box->RemoveFromHierarchy();
             fresh->AddClass("hide");
             f.box = f.host->Add(std::move(fresh));
         }},
    };
    for (const auto& c : cases) {
        Fixture f(kSheet);
        bool settled = false;
        c.change(f);
        f.box->AfterTransitions([&] { settled = true; });
        EXPECT_TRUE(settled) << c.what;
        EXPECT_FALSE(f.box->HasRunningTransitions()) << c.what;
    }
}

TEST(Transition, AShowDuringAHideCancelsTheHidesCompletion) {
    Fixture f(kSheet);
    bool hidden = false;
    f.box->AddClass("hide");
    const auto wait = f.box->AfterTransitions([&] { hidden = true; });
    f.panel.Update(0.1f);
    f.box->RemoveClass("hide");
    // Cancelling reports whether the wait was still pending: true here, false below once it is
    // gone.
    EXPECT_TRUE(f.box->CancelAfterTransitions(wait));
    f.panel.Update(1);
    EXPECT_FALSE(hidden);
    EXPECT_FALSE(f.box->CancelAfterTransitions(wait));
}

TEST(Transition, DetachedElementsReleaseTheirWaiters) {
    Fixture f(kSheet);
    bool settled = false;
    f.box->AddClass("hide");
    f.box->AfterTransitions([&] { settled = true; });
    // The returned handle keeps the box alive. Its waiter is released, yet no end event is raised
    // for the broken-off transitions.
    auto kept = f.box->RemoveFromHierarchy();
    f.panel.Update(0.01f);
    EXPECT_TRUE(settled);
    EXPECT_TRUE(f.ended.empty());
}

TEST(Transition, ElementsWithoutPanelRunWaitersAtOnce) {
    Element loose;
    bool ran = false;
    loose.AfterTransitions([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(Schedule, RepeatsPausesAndResumes) {
    Panel panel(100, 100);
    auto* e = panel.Root().Make<Element>();
    int ticks = 0;
    auto& item = e->Schedule([&] { ++ticks; }, 0.1f);
    panel.Update(0.05f);
    EXPECT_EQ(ticks, 1);  // no delay: the first run comes at once
    // The interval counts from scheduling, not from the first run: 0.11 s have passed in all,
    // though only 0.06 s since that run.
    panel.Update(0.06f);
    EXPECT_EQ(ticks, 2);
    item.Pause();
    panel.Update(0.5f);
    EXPECT_EQ(ticks, 2);
    item.Resume();
    // Five intervals passed during the pause, but they are not made up for; one tick follows.
    panel.Update(0.1f);
    EXPECT_EQ(ticks, 3);
    auto detached = e->RemoveFromHierarchy();
    panel.Update(0.2f);
    EXPECT_EQ(ticks, 3);
}
