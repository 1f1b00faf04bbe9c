/*
 * Drives a panel with pointer and key input and checks what the controls do with it: clicks,
 * focus, scrolling, value changes and text entry. The tap tests share a Screen built from a
 * template, with counters for its buttons, while the scroll and control tests parse templates of
 * their own. Layout has to be current before a press, since picking works on the laid-out
 * rectangles, so the tests refresh or update the panel first. Motion such as coasting needs
 * further updates to play out.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RadioButtonGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Template.h"
#include "engine/ui/TextField.h"

using namespace engine::ui;
using engine::Vec2;

namespace {

// A full-screen document over the battle field: a bar of buttons at the top, the rest open.
struct Screen {
    Panel panel{400, 800};
    // These point into the tree that the panel owns. A test that removes an element must not use
    // its pointer afterwards.
    TemplateContainer* doc;
    Button* ok;
    Button* off;
    Button* ghost;
    Element* inner;
    int okClicks = 0, offClicks = 0, ghostClicks = 0;

    Screen() {
        auto t = Template::Parse(R"(
            <Doc>
                <Element name="Bar" picking-mode="Ignore" style="flex-direction: row; height: 100px;">
                    <Button name="Ok" style="width: 100px;"><Element name="Inner" style="height: 50px;"/></Button>
                    <Button name="Off" style="width: 100px;"/>
                    <Button name="Ghost" style="width: 100px;" picking-mode="Ignore"/>
                </Element>
                <Element name="Overlay" picking-mode="Ignore"
                         style="position: absolute; left: 0; top: 0; right: 0; bottom: 0;"/>
                <Element name="Blocker" style="position: absolute; left: 0; right: 0; bottom: 0; height: 100px;"/>
            </Doc>)");
        doc = panel.Root().Add(t->Instantiate());
        // Stretches the document down the panel, so that the Blocker, fixed to its bottom edge,
        // lies at y 700 to 800.
        doc->Style().Set(Property::FlexGrow, 1.f);
        ok = doc->Q<Button>("Ok");
        off = doc->Q<Button>("Off");
        ghost = doc->Q<Button>("Ghost");
        inner = doc->Q("Inner");
        off->SetEnabled(false);
        // The handlers capture this, so a Screen has to stay where it was built. Copying or moving
        // it would leave them counting on the old one.
        ok->onClick.Add([this] { ++okClicks; });
        off->onClick.Add([this] { ++offClicks; });
        ghost->onClick.Add([this] { ++ghostClicks; });
        panel.Refresh();
    }
    // Returns whether the press was consumed. The release follows at the same point, and its own
    // result is not reported.
    bool Tap(float x, float y) {
        const bool down = panel.PointerDown({x, y});
        panel.PointerUp({x, y});
        return down;
    }
};

}  // namespace

TEST(Pointer, TapsRouteToButtonsAndFallThroughWhereNothingPicks) {
    Screen s;
    struct Case {
        const char* what;
        Vec2 at;
        bool consumed;
        int ok, off, ghost;
    };
    // The three buttons stand side by side, 100px each. Inner fills the top half of Ok, so y 25
    // hits the child and y 75 the button. The Overlay comes later in the tree and covers them, but
    // it ignores picking, so taps still reach what lies below.
    const Case cases[] = {
        {"child of a button clicks the button", {50, 25}, true, 1, 0, 0},
        {"button itself", {50, 75}, true, 1, 0, 0},
        {"disabled button takes the tap without a click", {150, 50}, true, 0, 0, 0},
        {"ignored button lets the tap through", {250, 50}, false, 0, 0, 0},
        {"open screen lets the tap through", {200, 400}, false, 0, 0, 0},
        {"the bar beside the buttons lets the tap through", {350, 50}, false, 0, 0, 0},
        {"a plain element takes the tap", {200, 750}, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh screen per case starts the counters at zero, so the expected counts need no
        // running total.
        Screen t;
        EXPECT_EQ(t.Tap(c.at.x, c.at.y), c.consumed) << c.what;
        EXPECT_EQ(t.okClicks, c.ok) << c.what;
        EXPECT_EQ(t.offClicks, c.off) << c.what;
        EXPECT_EQ(t.ghostClicks, c.ghost) << c.what;
    }
}

TEST(Pointer, ReleaseOutsideOrDisabledInBetweenCancelsTheClick) {
    Screen s;
    s.panel.PointerDown({50, 50});
    EXPECT_TRUE(s.ok->PseudoStates() & kActive);
    // The release is far from the button, so the pressed state goes away without a click.
    s.panel.PointerUp({350, 600});
    EXPECT_FALSE(s.ok->PseudoStates() & kActive);
    EXPECT_EQ(s.okClicks, 0);
    s.panel.PointerDown({50, 50});
    // Press and release both hit the button here, but it is disabled when the release arrives, and
    // that is enough to drop the click.
    s.ok->SetEnabled(false);
    s.panel.PointerUp({50, 50});
    EXPECT_EQ(s.okClicks, 0);
}

TEST(Pointer, ClickActionIsReplacedWhileHandlersAddAndRemove) {
    Screen s;
    std::string log;
    s.ok->SetClickAction([&] { log += "a"; });
    // There is one click action, and setting it again replaces the first. onClick is a list whose
    // entries are removed by the id that Add returned.
    s.ok->SetClickAction([&] { log += "b"; });
    const auto id = s.ok->onClick.Add([&] { log += "h"; });
    s.Tap(50, 50);
    s.ok->onClick.Remove(id);
    s.Tap(50, 50);
    // The first tap logs b and then h, the second b alone. The counter added in the Screen
    // constructor stays registered and sees both taps.
    EXPECT_EQ(log, "bhb");
    EXPECT_EQ(s.okClicks, 2);
}

TEST(Pointer, AHandlerMayDestroyItsButton) {
    Screen s;
    s.ok->SetClickAction([&] { s.ok->RemoveFromHierarchy(); });
    s.Tap(50, 50);
    // The search goes through doc because the button has been removed and its pointer must not be
    // used again.
    EXPECT_EQ(s.doc->Q<Button>("Ok"), nullptr);
    EXPECT_EQ(s.okClicks, 0);  // its handlers went with it
}

TEST(Pointer, FocusFollowsTapsAndBlursOnEmptySpace) {
    Screen s;
    std::string log;
    s.inner->SetFocusable(true);
    s.inner->onFocusIn.Add([&] { log += "in "; });
    s.inner->onFocusOut.Add([&] { log += "out "; });
    s.Tap(50, 25);
    EXPECT_TRUE(s.inner->HasFocus());
    EXPECT_EQ(s.inner->PseudoStates() & kFocus, kFocus);
    // This point holds nothing that can be picked, and tapping there takes the focus away.
    s.Tap(200, 500);
    EXPECT_FALSE(s.inner->HasFocus());
    EXPECT_EQ(log, "in out ");
}

TEST(Pointer, DragInsideAScrollViewScrollsInsteadOfClicking) {
    Panel panel(400, 400);
    auto t = Template::Parse(R"(
        <Doc>
            <ScrollView name="List" style="height: 200px;">
                <Button name="B0" style="height: 100px;"/><Button name="B1" style="height: 100px;"/>
                <Button name="B2" style="height: 100px;"/><Button name="B3" style="height: 100px;"/>
            </ScrollView>
        </Doc>)");
    auto* doc = panel.Root().Add(t->Instantiate());
    auto* list = doc->Q<ScrollView>("List");
    auto* b1 = doc->Q<Button>("B1");
    int clicks = 0;
    b1->onClick.Add([&] { ++clicks; });
    std::vector<float> values;
    list->VerticalScroller().onValueChanged.Add(
        [&](const ChangeEvent<float>& e) { values.push_back(e.newValue); });
    // The first update lays out the list and sets the scroll range: four rows of 100 in a view of
    // 200 leave 200 to scroll.
    panel.Update(0.016f);
    EXPECT_FLOAT_EQ(list->VerticalScroller().HighValue(), 200);

    // The press lands on B1, the button that counts clicks. As the pointer then travels 60px, the
    // gesture turns into a scroll and the release must not click.
    panel.PointerDown({100, 150});
    panel.Update(0.016f);
    panel.PointerMove({100, 120});
    panel.Update(0.016f);
    panel.PointerMove({100, 90});
    panel.PointerUp({100, 90});
    EXPECT_EQ(clicks, 0);
    // The offset equals the full pointer travel, 150 - 90, so no part of the drag is lost in
    // telling it from a tap.
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, 60);
    for (int i = 0; i < 120; ++i)
        panel.Update(0.016f);  // inertia carries on, then stops
    const float coasted = list->ScrollOffset().y;
    EXPECT_GT(coasted, 60);
    EXPECT_LE(coasted, 200);
    panel.Update(0.016f);
    // After 120 frames, nearly two seconds, the coast is over and one more frame must not move the
    // view at all.
    EXPECT_EQ(list->ScrollOffset().y, coasted);
    EXPECT_FALSE(values.empty());

    // What was under the pointer moved with the content.
    list->SetScrollOffset({0, 0});
    panel.Update(0);
    auto* b3 = doc->Q<Button>("B3");
    list->ScrollTo(*b3);
    // B3 spans 300 to 400, so the view scrolls to 200 to bring it in fully. The point at y 150 is
    // then content at y 350, which is B3.
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, 200);
    EXPECT_EQ(panel.Pick({100, 150}), b3);
    list->ScrollTo(*b1);
    // B1 begins at 100, above the current view, so the list scrolls back just far enough to show
    // its top.
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, 100);

    // Content that grows or shrinks later moves the scroll range; the offset stays inside it.
    auto* more = list->Make<Element>();
    more->Style().SetHeight(Length::Px(300));
    panel.Update(0);
    // The content is now 400 + 300 high, and the 200px view leaves 500 to scroll.
    EXPECT_FLOAT_EQ(list->VerticalScroller().HighValue(), 500);
    list->SetScrollOffset({0, 480});
    more->RemoveFromHierarchy();
    panel.Update(0);
    EXPECT_FLOAT_EQ(list->VerticalScroller().HighValue(), 200);
    // The old offset of 480 is past the smaller range, so it is pulled back to the new end.
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, 200);
}

TEST(Pointer, ASnappingListRestsOnWholeRowsAfterDragsCoastsWheelsAndScrollTo) {
    Panel panel(400, 400);
    auto t = Template::Parse(R"(
        <Doc>
            <ScrollView name="List" snap-interval="100" style="height: 200px;">
                <Button name="B0" style="height: 100px;"/><Button name="B1" style="height: 100px;"/>
                <Button name="B2" style="height: 100px;"/><Button name="B3" style="height: 100px;"/>
                <Button name="B4" style="height: 100px;"/><Button name="B5" style="height: 100px;"/>
            </ScrollView>
        </Doc>)");
    auto* doc = panel.Root().Add(t->Instantiate());
    auto* list = doc->Q<ScrollView>("List");
    auto* b1 = doc->Q<Button>("B1");
    // The drags below begin on this button. Being disabled, it must still let the list take the
    // gesture.
    b1->SetEnabled(false);
    panel.Update(0.016f);
    ASSERT_FLOAT_EQ(list->SnapInterval(), 100);
    // Runs 120 frames, nearly two seconds, so that coasting and snapping have finished before the
    // offset is read.
    auto settle = [&] {
        for (int i = 0; i < 120; ++i) panel.Update(0.016f);
    };

    struct Drag {
        float from, to;
        int moves;  // over this many frames: many is slow (no coast), one is a fling
        float rest;
    };
    // A slow drag of 60 px from a disabled button rests on the nearer row, a fling coasts first.
    for (const Drag& d : {Drag{150, 90, 30, 100}, Drag{150, 110, 30, 0}, Drag{180, 20, 1, 400}}) {
        // With rows of 100, a slow drag of 60px is nearer to 100 and one of 40px nearer to 0. The
        // fling covers 160px in a single frame and coasts to the end: 600px of rows less the view
        // of 200 is 400.
        SCOPED_TRACE(d.to);
        list->SetScrollOffset({0, 0});
        panel.PointerDown({100, d.from});
        for (int i = 1; i <= d.moves; ++i) {
            panel.Update(0.016f);
            // Spreads the way evenly over the frames: 60px in 30 moves is 2px per frame.
            panel.PointerMove({100, d.from + (d.to - d.from) * i / d.moves});
        }
        // The fling skips this wait, because pausing would use up the speed that it is meant to be
        // released with.
        for (int i = 0; i < 10 && d.moves > 1; ++i) panel.Update(0.016f);  // held still: no velocity left
        panel.PointerUp({100, d.to});
        settle();
        EXPECT_FLOAT_EQ(list->ScrollOffset().y, d.rest);
    }

    // A wheel notch moves one row from where the view rests; ScrollTo keeps to the grid.
    list->SetScrollOffset({0, 100});
    PointerEvent wheel{{100, 100}, {}, 0, -1};
    EXPECT_TRUE(list->OnWheel(wheel));
    // Both notches arrive before a frame runs, and neither may be lost: 100 + 2 * 100 = 300.
    EXPECT_TRUE(list->OnWheel(wheel));
    settle();
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, 300);
    list->SetScrollOffset({0, 0});
    list->ScrollTo(*doc->Q<Button>("B3"));
    // Row B3 ends at 400, so the smallest offset that shows it whole is 200, which already lies on
    // the grid.
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, 200);
}

TEST(Pointer, ControlsChangeValuesAndAnnounceThem) {
    Panel panel(400, 400);
    auto t = Template::Parse(R"(
        <Doc>
            <Slider name="S" low-value="0" high-value="1" value="0.5" style="width: 200px;"/>
            <RadioButtonGroup name="G" choices="单位,科学" value="0" style="height: 50px;"/>
            <Toggle name="T" style="height: 50px;"/>
        </Doc>)");
    auto* doc = panel.Root().Add(t->Instantiate());
    panel.Refresh();
    auto* slider = doc->Q<Slider>("S");
    auto* group = doc->Q<RadioButtonGroup>("G");
    auto* toggle = doc->Q<Toggle>("T");
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    std::vector<float> floats;
    std::vector<int> ints;
    std::vector<bool> bools;
    slider->onValueChanged.Add([&](const ChangeEvent<float>& e) { floats.push_back(e.newValue); });
    group->onValueChanged.Add([&](const ChangeEvent<int>& e) { ints.push_back(e.newValue); });
    toggle->onValueChanged.Add([&](const ChangeEvent<bool>& e) { bools.push_back(e.newValue); });

    panel.PointerDown({50, 24});
    // The press itself sets a value: x 50 on a 200px track gives 0.25, and the move to 150 gives
    // 0.75. The release at 500 adds no further change.
    panel.PointerMove({150, 300});  // drags keep to the slider, wherever the pointer goes
    panel.PointerUp({500, 300});
    EXPECT_EQ(floats, (std::vector<float>{0.25f, 0.75f}));

    auto radios = group->Buttons();
    ASSERT_EQ(radios.size(), 2u);
    // Taking the place from the laid-out bounds keeps the test free of how the group arranges its
    // choices.
    const Rect second = radios[1]->WorldBound();
    panel.PointerDown({second.x + 5, second.y + 5});
    panel.PointerUp({second.x + 5, second.y + 5});
    EXPECT_EQ(ints, std::vector<int>{1});
    EXPECT_FALSE(radios[0]->Value());
    EXPECT_TRUE(radios[1]->PseudoStates() & kChecked);

    const Rect tr = toggle->WorldBound();
    panel.PointerDown({tr.x + 5, tr.y + 5});
    panel.PointerUp({tr.x + 5, tr.y + 5});
    // Sets the value back without an event, so the list below holds just the true from the tap.
    toggle->SetValueWithoutNotify(false);
    EXPECT_EQ(bools, std::vector<bool>{true});
}

TEST(Pointer, TextFieldSelectsAllOnFocusAndPastes) {
    Panel panel(400, 400);
    auto* field = panel.Root().Make<TextField>();
    // The height keeps the later tap at y 300 outside the field.
    field->Style().SetHeight(Length::Px(60));
    field->SetSelectAllOnFocus(true);
    field->SetValueWithoutNotify("OLDCODE");
    panel.Refresh();
    panel.PointerDown({10, 10});
    panel.PointerUp({10, 10});
    EXPECT_TRUE(field->HasFocus());
    EXPECT_TRUE(field->AllSelected());
    Clipboard::SetText("GIFT2027");
    // The whole old text is selected after the focus tap, so pasting replaces it instead of adding
    // to it.
    field->Paste();
    EXPECT_EQ(field->Value(), "GIFT2027");
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    std::snprintf(ev.text.text, sizeof(ev.text.text), "%s", "码");
    EXPECT_TRUE(panel.HandleEvent(ev));
    EXPECT_EQ(field->Value(), "GIFT2027码");
    ev = {};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_BACKSPACE;
    // The typed character takes three bytes in UTF-8. One backspace must remove them together, or
    // the value would end in a broken sequence.
    panel.HandleEvent(ev);
    EXPECT_EQ(field->Value(), "GIFT2027");
    EXPECT_EQ(field->TextInput().Text(), "GIFT2027|");  // the caret, blinking while focused
    // Half a second switches the blinking caret off. It is part of the displayed text but not of
    // Value.
    panel.Update(0.5f);
    EXPECT_EQ(field->TextInput().Text(), "GIFT2027");
    panel.PointerDown({300, 300});
    panel.PointerUp({300, 300});
    // In a focused field another half second would bring the caret back, so its absence shows that
    // blinking stopped with the focus.
    panel.Update(0.5f);
    EXPECT_FALSE(field->HasFocus());
    EXPECT_EQ(field->TextInput().Text(), "GIFT2027");
}
