/*
 * Checks the flexbox layout of a panel against rectangles worked out by hand. A Fixture holds one
 * container, the tests add styled children to it, and Layout refreshes the panel before ExpectRect
 * compares the results. The last two tests call Update instead, to see when a change causes new
 * layout work and which events it raises.
 */
#include <gtest/gtest.h>

#include "engine/ui/Panel.h"

using namespace engine::ui;

namespace {

// A panel with one styled container and helpers to add sized boxes to it.
struct Fixture {
    // The panel owns the element tree, so box and the pointers from Child are valid no longer than
    // the fixture.
    Panel panel{1000, 1000};
    Element* box;

    explicit Fixture(const char* containerCss) {
        box = panel.Root().Make<Element>();
        Style(*box, containerCss);
    }
    static void Style(Element& e, const char* css) {
        // Sets each declaration directly on the element, so no style sheet or selector takes part.
        for (auto& d : ParseDeclarations(css))
            e.Style().Set(d.property, d.value);
    }
    Element* Child(const char* css) {
        auto* c = box->Make<Element>();
        Style(*c, css);
        return c;
    }
    void Layout() { panel.Refresh(); }
};

// Positions include the container's border and padding: the first child in a box with 10px padding
// starts at (10, 10).
void ExpectRect(const Element* e, Rect r) {
    EXPECT_FLOAT_EQ(e->LayoutRect().x, r.x);
    EXPECT_FLOAT_EQ(e->LayoutRect().y, r.y);
    EXPECT_FLOAT_EQ(e->LayoutRect().width, r.width);
    EXPECT_FLOAT_EQ(e->LayoutRect().height, r.height);
}

}  // namespace

TEST(Layout, ColumnStretchesAndStacksByDefault) {
    Fixture f("width: 400px; height: 300px; padding: 10px;");
    auto* a = f.Child("height: 50px; margin-bottom: 5px;");
    auto* b = f.Child("height: 20%;");
    f.Layout();
    ExpectRect(a, {10, 10, 380, 50});
    // Padding leaves 380 by 280 inside. The child starts at 10 + 50 + 5 = 65, below the first
    // child and its margin, and 20% of 280 is 56.
    ExpectRect(b, {10, 65, 380, 56});  // 20% of the 280px content box
}

TEST(Layout, GrowSharesTheFreeSpaceByWeight) {
    Fixture f("width: 600px; height: 100px; flex-direction: row;");
    auto* fixed = f.Child("width: 100px;");
    auto* one = f.Child("flex-grow: 1;");
    auto* two = f.Child("flex-grow: 2; margin-left: 20px;");
    f.Layout();
    ExpectRect(fixed, {0, 0, 100, 100});
    // The fixed width and the margin come off first: 600 - 100 - 20 = 480, or 160 per unit of
    // grow. The margin then puts the last child at 100 + 160 + 20 = 280.
    ExpectRect(one, {100, 0, 160, 100});
    ExpectRect(two, {280, 0, 320, 100});
}

TEST(Layout, ShrinkTakesOverflowByShrinkTimesBasis) {
    Fixture f("width: 300px; height: 50px; flex-direction: row;");
    auto* a = f.Child("width: 200px;");
    auto* b = f.Child("width: 200px; flex-shrink: 3;");
    auto* rigid = f.Child("width: 100px; flex-shrink: 0;");
    f.Layout();
    // 200 px too wide, taken 1:3 from a and b.
    EXPECT_FLOAT_EQ(a->Width(), 150);
    // The weights are 1 * 200 and 3 * 200, together 800. So b loses 200 * 600 / 800 = 150 and a
    // loses 50.
    EXPECT_FLOAT_EQ(b->Width(), 50);
    EXPECT_FLOAT_EQ(rigid->Width(), 100);
    EXPECT_FLOAT_EQ(rigid->LayoutRect().x, 200);
}

TEST(Layout, WrapStartsNewLinesAndTheContainerGrowsToFit) {
    Fixture f("width: 250px; flex-direction: row; flex-wrap: wrap; align-self: flex-start;");
    std::vector<Element*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(f.Child("width: 100px; height: 40px;"));
    f.Layout();
    ExpectRect(cells[1], {100, 0, 100, 40});
    // Two cells use 200 of the 250px. A third would need 300, so it opens the next line.
    ExpectRect(cells[2], {0, 40, 100, 40});
    ExpectRect(cells[4], {0, 80, 100, 40});
    EXPECT_FLOAT_EQ(f.box->Height(), 120);  // three lines, auto height
}

TEST(Layout, AbsoluteChildrenSitOnTheirOffsetsAndLeaveTheFlow) {
    Fixture f("width: 400px; height: 400px; border-width: 5px;");
    auto* full = f.Child("position: absolute; top: 0; left: 0; right: 0; bottom: 0;");
    auto* corner = f.Child("position: absolute; right: 10px; bottom: 20px; width: 50px; height: 30px;");
    auto* pct = f.Child("position: absolute; top: 50%; left: 25%; width: 10%; height: 10px;");
    auto* flow = f.Child("height: 10px;");
    f.Layout();
    ExpectRect(full, {5, 5, 390, 390});
    // Absolute children are placed inside the border, in an area of 390 by 390 that starts at (5,
    // 5).
    ExpectRect(corner, {5 + 390 - 10 - 50, 5 + 390 - 20 - 30, 50, 30});
    // The percentages refer to the same 390px: 50% is 195, 25% is 97.5 and 10% is 39.
    ExpectRect(pct, {5 + 97.5f, 5 + 195, 39, 10});
    ExpectRect(flow, {5, 5, 390, 10});  // the absolute ones take no room
}

TEST(Layout, JustifyAlignAndDisplayNone) {
    Fixture f(
        "width: 300px; height: 100px; flex-direction: row; justify-content: space-between; align-items: "
        "center;");
    auto* a = f.Child("width: 50px; height: 20px;");
    auto* gone = f.Child("width: 50px; height: 20px; display: none;");
    auto* b = f.Child("width: 50px; height: 40px;");
    auto* c = f.Child("width: 50px; height: 60px; align-self: flex-end;");
    f.Layout();
    ExpectRect(a, {0, 40, 50, 20});
    // The hidden child takes no part, so three boxes leave 150px free in two gaps of 75, and b
    // starts at 50 + 75. Centring puts its top at (100 - 40) / 2 = 30.
    ExpectRect(b, {125, 30, 50, 40});
    ExpectRect(c, {250, 40, 50, 60});
    EXPECT_FLOAT_EQ(gone->Width(), 0);
    gone->SetDisplayed(true);
    f.Layout();
    // With four boxes 100px are free in three gaps. The third box starts after two boxes and two
    // gaps: 2 * (50 + 33.3) = 166.7.
    EXPECT_FLOAT_EQ(b->LayoutRect().x, 250.f * 2 / 3);
}

TEST(Layout, RelativeOffsetsAndReverseDirections) {
    Fixture f("width: 300px; height: 100px; flex-direction: row-reverse;");
    auto* a = f.Child("width: 50px; top: 10px;");
    auto* b = f.Child("width: 50px; bottom: 100px;");
    f.Layout();
    ExpectRect(a, {250, 10, 50, 100});
    // A bottom offset pushes a relative child up by its amount, even out of the container. Neither
    // offset changes the size or the place along the row.
    ExpectRect(b, {200, -100, 50, 100});
}

TEST(Layout, ChangesRelayoutOnlyWhenSomethingChanged) {
    Fixture f("width: 300px; height: 100px;");
    auto* a = f.Child("height: 10px;");
    f.Layout();
    // The counters are read after the first layout, so the checks below count just the work caused
    // by later changes.
    const auto styles = f.panel.Stats().stylesResolved;
    const auto passes = f.panel.Stats().layoutPasses;
    f.panel.Update(0.016f);
    EXPECT_EQ(f.panel.Stats().stylesResolved, styles);
    EXPECT_EQ(f.panel.Stats().layoutPasses, passes);
    a->AddClass("anything");  // restyles a, but nothing of the layout changes
    f.panel.Update(0.016f);
    EXPECT_EQ(f.panel.Stats().layoutPasses, passes);
    // A new height does alter the layout, and it must cost exactly one more pass.
    a->Style().SetHeight(Length::Px(20));
    f.panel.Update(0.016f);
    EXPECT_EQ(f.panel.Stats().layoutPasses, passes + 1);
    EXPECT_FLOAT_EQ(a->Height(), 20);
}

TEST(Layout, GeometryChangedReportsOldAndNewRectangles) {
    Fixture f("width: 300px; height: 100px;");
    auto* a = f.Child("height: 10px;");
    std::vector<GeometryChangedEvent> events;
    // Added before the first layout, so the first event reports the change from the rectangle the
    // element had before any layout. The handler stores copies, as the reference is for the length
    // of the call.
    a->onGeometryChanged.Add([&](const GeometryChangedEvent& e) { events.push_back(e); });
    f.panel.Update(0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].newRect.height, 10);
    f.panel.Update(0);
    // An update that leaves the rectangle as it was raises no event.
    EXPECT_EQ(events.size(), 1u);
    a->Style().SetHeight(Length::Px(30));
    f.panel.Update(0);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FLOAT_EQ(events[1].oldRect.height, 10);
    EXPECT_FLOAT_EQ(events[1].newRect.height, 30);
}
