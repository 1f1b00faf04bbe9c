/*
 * Compares the triangle fans that a radial fill generates with the angle its value sweeps, then
 * checks the children it builds and the change events it sends. Make takes an element out of its
 * parsed document so that it can be used without a panel, and MeshAt sets a value silently and
 * asks for the mesh directly, with no painting involved. Only the event test needs a panel,
 * because a loose element sends nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "UI/Library/LibraryElements.h"
#include "UI/Library/RadialFillElement.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Template.h"

using namespace Tolvane::UI::Library;
using engine::ui::MeshWriteData;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The attributes are pasted into the tag as they are, so they must be valid attribute text; an
// empty string gives an element with its defaults.
std::unique_ptr<RadialFillElement> Make(const char* attributes) {
    RegisterLibraryElements();
    auto doc = engine::ui::Template::Parse(std::string("<Document><RadialFillElement ") + attributes +
                                           "/></Document>")
                   ->Instantiate();
    auto* fill = doc->Q<RadialFillElement>();
    // The document dies when this function returns, so the element is detached first and its
    // ownership passed on. The downcast holds because Q has already matched the type.
    return std::unique_ptr<RadialFillElement>(
        static_cast<RadialFillElement*>(fill->RemoveFromHierarchy().release()));
}

MeshWriteData MeshAt(RadialFillElement& fill, float value) {
    fill.SetValueWithoutNotify(value);
    MeshWriteData mesh;
    fill.GenerateMesh(mesh);
    return mesh;
}

}  // namespace

TEST(RadialFill, FanSizeFollowsTheSweptAngle) {
    auto fill = Make(R"(width="100" height="60")");
    // Each triangle covers at most a third of a turn and adds three indices. Half a turn needs
    // two: the centre, the top, the 120 degree corner and the end point, so 4 vertices and 6
    // indices. A full turn needs only 4 vertices, because its third triangle ends on the top
    // vertex again. NaN draws nothing, whereas zero and negative values still give one triangle.
    const struct {
        float value;
        std::size_t vertices, indices;
    } cases[] = {
        {kNaN, 0, 0},    {0.f, 3, 3},  {-2.f, 3, 3}, {1.f / 3, 3, 3}, {0.5f, 4, 6},
        {2.f / 3, 4, 6}, {0.9f, 5, 9}, {1.f, 4, 9},  {7.f, 4, 9},
    };
    for (const auto& c : cases) {
        const auto mesh = MeshAt(*fill, c.value);
        EXPECT_EQ(mesh.Vertices().size(), c.vertices) << c.value;
        EXPECT_EQ(mesh.Indices().size(), c.indices) << c.value;
    }
    // Values above 1 are stored back clamped by the read.
    fill->SetValueWithoutNotify(7);
    EXPECT_EQ(fill->value(), 1.f);
}

TEST(RadialFill, QuarterSweepsFromTwelveToThreeOrToNine) {
    for (auto [direction, sign] : {std::pair{"Clockwise", 1.f}, std::pair{"AntiClockwise", -1.f}}) {
        auto fill = Make((std::string(R"(width="40" height="20" fill-color="#ff000080" fill-direction=")") +
                          direction + "\"")
                             .c_str());
        const auto mesh = MeshAt(*fill, 0.25f);
        ASSERT_EQ(mesh.Vertices().size(), 3u);
        // The radius is 20, half the width. The outer edge of a 120 degree triangle passes the
        // centre at d / 2 = 40, still beyond the box's half diagonal of about 22.4, so the fan
        // reaches into every corner.
        const float d = 4 * fill->radius();  // 80: every fan point lies outside the 40 x 20 box
        const auto& v = mesh.Vertices();
        EXPECT_FLOAT_EQ(v[0].position.x, 20);
        EXPECT_FLOAT_EQ(v[0].position.y, 10);
        EXPECT_FLOAT_EQ(v[1].position.x, 20);
        // The y axis points down, so the top of the fan has the smaller y.
        EXPECT_FLOAT_EQ(v[1].position.y, 10 - d);
        EXPECT_NEAR(v[2].position.x, 20 + sign * d, 1e-3);
        EXPECT_NEAR(v[2].position.y, 10, 1e-3);
        EXPECT_EQ(v[2].color.r, 255);
        EXPECT_EQ(v[2].color.a, 128);
        // Sweeping the other way mirrors the triangle; swapping its last two indices keeps the
        // winding the same for both directions.
        const std::vector<std::uint16_t> expected =
            sign > 0 ? std::vector<std::uint16_t>{0, 1, 2} : std::vector<std::uint16_t>{0, 2, 1};
        EXPECT_EQ(mesh.Indices(), expected) << direction;
    }
}

TEST(RadialFill, FullTurnUsesTheFixedCornersAndClosesOnTheTop) {
    auto fill = Make("");
    const auto mesh = MeshAt(*fill, 1);
    const float d = 40;  // 4 x radius 10
    const auto& v = mesh.Vertices();
    // The corner at 120 degrees from the top: sin 120 = 0.866 to the right and 0.5 downwards.
    EXPECT_NEAR(v[2].position.x, 10 + 0.8660254f * d, 1e-4);
    EXPECT_NEAR(v[2].position.y, 10 + 0.5f * d, 1e-4);
    EXPECT_NEAR(v[3].position.x, 10 - 0.8660254f * d, 1e-4);
    EXPECT_EQ(mesh.Indices(), (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 0, 3, 1}));
    // Short of a full turn the last triangle needs an end point of its own, vertex 4, instead of
    // going back to vertex 1.
    const auto partial = MeshAt(*fill, 0.9f);
    EXPECT_EQ(partial.Indices(), (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
}

TEST(RadialFill, DefaultsAndStructureFromTheDocument) {
    RegisterLibraryElements();
    auto doc = engine::ui::Template::Parse(R"(
        <Document><RadialFillElement angle-offset="30" overlay-image-scale="3">
            <Label name="CoolDownTimeLabel"/>
        </RadialFillElement></Document>)")
                   ->Instantiate();
    auto& fill = *doc->Q<RadialFillElement>();
    EXPECT_FLOAT_EQ(fill.width, 20);
    EXPECT_FLOAT_EQ(fill.height, 20);
    EXPECT_EQ(fill.fillColor, engine::Color::White());
    EXPECT_EQ(fill.fillDirection, FillDirection::Clockwise);
    // An element from a document starts full, unlike one constructed in code, whose value is NaN.
    EXPECT_EQ(fill.value(), 1.f) << "completely filled";
    ASSERT_EQ(fill.ChildCount(), 2u);
    auto& boundary = *fill.ChildAt(0);
    EXPECT_EQ(boundary.Name(), "radial-boundary");
    EXPECT_EQ(fill.ChildAt(1)->Name(), "CoolDownTimeLabel") << "document children follow the boundary";
    EXPECT_EQ(&fill.RadialFill(), boundary.ChildAt(0));
    EXPECT_EQ(&fill.OverlayImage(), fill.RadialFill().ChildAt(0));
    auto get = [](engine::ui::Element& e, engine::ui::Property p) { return *e.Style().Get(p); };
    EXPECT_FLOAT_EQ(std::get<float>(get(fill.RadialFill(), engine::ui::Property::Rotate)), 30);
    // The overlay is a child of the rotated fill, so it turns back by the same angle to stay
    // upright.
    EXPECT_FLOAT_EQ(std::get<float>(get(fill.OverlayImage(), engine::ui::Property::Rotate)), -30);
    EXPECT_EQ(std::get<engine::ui::Scale>(get(fill.OverlayImage(), engine::ui::Property::Scale)),
              (engine::ui::Scale{1, 1}))
        << "the overlay scale is clamped to 1";
    // Clipping at the boundary hides the parts of the fan that reach outside the box.
    EXPECT_EQ(std::get<int>(get(boundary, engine::ui::Property::Overflow)),
              static_cast<int>(engine::ui::Overflow::Hidden));
}

TEST(RadialFill, SendsOneEventPerChangeAndOnlyOnAPanel) {
    RadialFillElement loose;
    EXPECT_TRUE(std::isnan(loose.value())) << "nothing drawn until a value is set";
    int events = 0;
    loose.onValueChanged.Add([&](const auto&) { ++events; });
    loose.value(0.5f);
    EXPECT_EQ(events, 0) << "not on a panel";

    engine::ui::Panel panel;
    auto* fill = panel.Root().Add(std::make_unique<RadialFillElement>());
    std::vector<std::pair<float, float>> seen;
    fill->onValueChanged.Add([&](const engine::ui::ChangeEvent<float>& e) {
        seen.emplace_back(e.previousValue, e.newValue);
        EXPECT_EQ(e.target, fill);
    });
    // NaN differs from itself in a plain comparison, so the setter has to treat two NaNs as equal.
    // Of the six assignments three are changes: NaN to 0.25, 0.25 to 0.75 and 0.75 to NaN.
    fill->value(kNaN);  // NaN is unchanged from NaN
    fill->value(0.25f);
    fill->value(0.25f);
    fill->value(0.75f);
    fill->value(kNaN);
    fill->value(kNaN);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(std::isnan(seen[0].first));
    EXPECT_EQ(seen[1], (std::pair{0.25f, 0.75f}));
    EXPECT_TRUE(std::isnan(seen[2].second));
}
