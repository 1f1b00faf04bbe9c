/*
 * Parses small documents, places them on a real panel and checks what the library's elements make
 * of them: names and texts, bar widths, visibility, clicks, margins, hit tests and colours. The
 * fixture registers the elements and adds the theme before each test, and Place turns a document
 * string into a laid out element. A test then drives that element through its own methods and
 * reads back its text, style or bounds. Values that come from layout or computed styles need a
 * panel refresh first; Place does one, and tests that change such things later do their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <stdexcept>
#include <variant>

#include "Misc/BFN.h"
#include "UI/Library/Base/AbsolutePositionVisualElement.h"
#include "UI/Library/ButtonEx.h"
#include "UI/Library/DataBar.h"
#include "UI/Library/DataLabel.h"
#include "UI/Library/LibraryElements.h"
#include "UI/Library/MessageTip.h"
#include "UI/Library/RedDot.h"
#include "UI/Library/SafeArea.h"
#include "engine/localize/Localization.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Template.h"

using namespace Tolvane::UI::Library;
using engine::ui::Length;
using engine::ui::Property;

namespace {

// The panel is a member, so each test starts with an empty one, while localization is global state
// and has to be reset after each test.
class Library : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to run before any parse, because the documents below name these elements by tag.
        RegisterLibraryElements();
        panel.AddStyleSheet("Theme");
    }
    void TearDown() override { engine::Localization::Reset(); }

    // The first element of the document, placed on the panel.
    template <typename T>
    T& Place(std::string_view xml) {
        auto doc = engine::ui::Template::Parse(xml)->Instantiate();
        Base::AbsolutePositionVisualElement::SetFullScreen(*doc);  // as a document on the panel
        // The panel takes over the document, so the returned reference is good as long as the
        // panel keeps it. Documents placed earlier in the same test stay there too.
        auto* root = panel.Root().Add(std::move(doc));
        panel.Refresh();
        // The search starts at the document just added, so an element of the same type from an
        // earlier Place is not found by mistake.
        T* found = root->Q<T>();
        // Throws because the fatal gtest assertions can only be used in functions that return
        // void.
        if (!found) throw std::runtime_error("no such element in the document");
        return *found;
    }

    // Reads the width set in the style, not the laid out size, so a percentage can be compared as
    // one. An unset width counts as Auto.
    static Length WidthOf(const engine::ui::Element& e) {
        const auto* v = e.Style().Get(Property::Width);
        return v ? std::get<Length>(*v) : Length::Auto();
    }

    engine::ui::Panel panel;
};

}  // namespace

// The data type decides both name and text: a name given in the document is overwritten, and
// without a data type the label becomes a DamageLabel. A number works in place of a type name, so
// 4 gives DiamondLabel, while 42 matches no type and is itself used as name and text.
TEST_F(Library, DataLabelIsNamedAfterItsValueAndShowsItsIcon) {
    struct Case {
        const char* xml;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {R"(<Document><Tolvane.UI.Library.DataLabel name="Given" data-type="SoulLabel"/></Document>)",
         "SoulLabel", "<sprite=2>"},
        {R"(<Document><DataLabel name="Given"/></Document>)", "DamageLabel", "<sprite=1>"},
        {R"(<Document><DataLabel data-type="SkillPointLabel"/></Document>)", "SkillPointLabel", "技能点 "},
        {R"(<Document><DataLabel data-type="LvLabel"/></Document>)", "LvLabel", "等级 "},
        {R"(<Document><DataLabel data-type="RunesLabel"/></Document>)", "RunesLabel", "<sprite=7>"},
        {R"(<Document><DataLabel data-type="4"/></Document>)", "DiamondLabel", "<sprite=5>"},
        {R"(<Document><DataLabel data-type="42"/></Document>)", "42", "42"},
    };
    for (const auto& c : cases) {
        auto& label = Place<DataLabel>(c.xml);
        EXPECT_EQ(label.Name(), c.name) << c.xml;
        EXPECT_EQ(label.Text(), c.text) << c.xml;
    }
    auto& label = Place<DataLabel>(R"(<Document><DataLabel data-type="MoneyLabel"/></Document>)");
    // The icon acts as the prefix, so new middle text goes behind it and does not replace it.
    label.SetMiddleText("1.50k");
    EXPECT_EQ(label.Text(), "<sprite=0>1.50k");
}

TEST_F(Library, LabelExTextIsAlwaysTheThreePartsJoined) {
    auto& label = Place<LabelEx>(
        R"(<Document><LabelEx prefix-text="[" middle-text="m" suffix-text="]" text="ignored"/></Document>)");
    EXPECT_EQ(label.Text(), "[m]");
    label.SetMiddleText("中");
    label.SetPrefixText("<b>");
    EXPECT_EQ(label.Text(), "<b>中]");
    label.SetSuffixText("");
    EXPECT_EQ(label.Text(), "<b>中");
    label.ChangeText();  // the base text function gives nothing
    // Only the middle part was emptied; the prefix is kept and the suffix was already empty.
    EXPECT_EQ(label.Text(), "<b>");
}

TEST_F(Library, DataBarFillsByShareAndCaptionsCurrentOverMax) {
    // With no data type the bar is an Energy bar, and that name replaces the given one.
    auto& bar = Place<DataBar>(R"(<Document><DataBar name="Given"/></Document>)");
    EXPECT_EQ(bar.Name(), "Energy");
    EXPECT_TRUE(bar.BarUI().HasClass(DataBar::energyBarUss));

    bar.SetProgress(150.f, 100.f);
    // The share is 150 percent, but the fill stops at the full width while the caption still shows
    // the real numbers.
    EXPECT_EQ(WidthOf(bar.BarUI()), Length::Percent(100));
    EXPECT_EQ(bar.BarText().Text(), "150/100");
    bar.SetProgress(25.f, 100.f);
    EXPECT_EQ(WidthOf(bar.BarUI()), Length::Percent(25));
    bar.SetProgress(0.f, 0.f);  // nothing over nothing is an empty bar
    EXPECT_EQ(WidthOf(bar.BarUI()), Length::Percent(0));
    bar.SetProgress(1.5f, 12345678.f);
    // Captions keep up to seven significant digits and switch to an exponent for large values, so
    // 12345678 is rounded to 1.234568E+07.
    EXPECT_EQ(bar.BarText().Text(), "1.5/1.234568E+07");

    // The big number overload computes the same share, 1500 / 3000, but its caption uses BFN's own
    // text form.
    bar.SetProgress(BFN(1500), BFN(3000));
    EXPECT_EQ(WidthOf(bar.BarUI()), Length::Percent(50));
    EXPECT_EQ(bar.BarText().Text(), BFN(1500).ToString() + "/" + BFN(3000).ToString());

    bar.SetShowTypeName(true);
    // Progress is set again before the caption is read, so the test does not rely on the switch
    // rewriting the caption by itself.
    bar.SetProgress(150.f, 100.f);
    EXPECT_EQ(bar.BarText().Text(), "能量：150/100");

    auto& exp = Place<DataBar>(R"(<Document><DataBar data-type="Exp" show-type-name="true"/></Document>)");
    EXPECT_EQ(exp.Name(), "Exp");
    EXPECT_TRUE(exp.BarUI().HasClass(DataBar::expBarUss));
    exp.SetProgress(3.f, 4.f);
    EXPECT_EQ(exp.BarText().Text(), "经验：3/4");

    // A value outside the known types throws in the setter, and the next SetProgress throws as
    // well: the bar does not fall back to its earlier Exp type.
    EXPECT_THROW(exp.SetDataType(static_cast<Enums::UI::BarNameEnum>(2)), std::out_of_range);
    EXPECT_THROW(exp.SetProgress(1.f, 2.f), std::out_of_range);
}

TEST_F(Library, RedDotShowsOnlyForPositiveCounts) {
    // Built in code, without a document or a panel, the dot must already carry its class and its
    // one style sheet.
    RedDot dot;
    EXPECT_TRUE(dot.HasClass("redDot"));
    ASSERT_EQ(dot.StyleSheets().size(), 1u);
    // One dot goes through these values in order, so the last zero checks that a dot which was
    // shown hides again.
    const struct {
        int value;
        bool visible;
    } cases[] = {{0, false}, {-3, false}, {1, true}, {7, true}, {0, false}};
    auto* placed = panel.Root().Add(std::make_unique<RedDot>());
    panel.Refresh();
    EXPECT_FALSE(placed->Visible()) << "hidden until its node counts";
    for (const auto& c : cases) {
        placed->ValueChange(c.value);
        panel.Refresh();
        EXPECT_EQ(placed->Visible(), c.visible) << c.value;
        EXPECT_TRUE(placed->Displayed()) << "keeps its place";
    }
}

TEST_F(Library, ButtonExTakesItsEnabledStateFromTheDocument) {
    auto& off = Place<ButtonEx>(R"(<Document><ButtonEx enabled="false" text="购买"/></Document>)");
    EXPECT_FALSE(off.enabled());
    EXPECT_EQ(off.Text(), "购买");
    int clicks = 0;
    off.onClick.Add([&] { ++clicks; });
    // A click on a disabled button is dropped, not kept for later: after enabling, one more click
    // gives a count of 1, not 2.
    off.Click();
    EXPECT_EQ(clicks, 0);
    off.enabled(true);
    off.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Place<ButtonEx>(R"(<Document><ButtonEx/></Document>)").enabled());
}

TEST_F(Library, SafeAreaMarginsFollowTheScreensCutOuts) {
    // The screen is global, so the test sets the size it starts from and puts it back at the end.
    engine::ui::Screen::SetSize({1080, 1920});
    auto& area =
        Place<SafeArea>(R"(<Document><SafeArea><Element style="height: 10px"/></SafeArea></Document>)");
    panel.Refresh();
    auto margin = [&](Property p) { return std::get<Length>(*area.Style().Get(p)).value; };
    for (auto p : {Property::MarginTop, Property::MarginRight, Property::MarginBottom, Property::MarginLeft})
        EXPECT_EQ(margin(p), 0);

    // A notch of 90 px at the top and a 60 px home bar, on a screen half the panel's size.
    engine::ui::Screen::SetSize({540, 960});
    // The rectangle's y counts from the bottom of the screen: 30 px are cut off below and 960 - 30
    // - 885 = 45 px above. Each screen pixel is two panel pixels, which gives margins of 60 and
    // 90.
    engine::ui::Screen::SetSafeAreaProvider([] { return engine::ui::Rect{0, 30, 540, 885}; });
    // A new safe area alone is not a geometry change. Going to 1900 first makes the return to 1920
    // a real one, and the expected margins belong to that final height.
    panel.SetSize(1080, 1900);  // geometry changes
    panel.Refresh();
    panel.SetSize(1080, 1920);
    panel.Refresh();
    EXPECT_FLOAT_EQ(margin(Property::MarginTop), 90);
    EXPECT_FLOAT_EQ(margin(Property::MarginBottom), 60);
    EXPECT_FLOAT_EQ(margin(Property::MarginLeft), 0);
    engine::ui::Screen::SetSafeAreaProvider(nullptr);
    engine::ui::Screen::SetSize({1080, 1920});
}

TEST_F(Library, PopupWidgetIsTwoFullScreenLayersThatLetTapsThrough) {
    auto& tip = Place<MessageTip>(R"(<Document><MessageTip/></Document>)");
    EXPECT_EQ(tip.Name(), "MessageTipParent");
    EXPECT_EQ(tip.Container().Name(), "MessageTipContainer");
    EXPECT_EQ(tip.Container().Parent(), &tip);
    tip.ShowWidget();
    tip.TipLabel().SetText("提示");
    panel.Refresh();
    // Both layers cover the whole panel, so if either took part in picking it would swallow every
    // tap.
    for (engine::ui::Element* layer :
         {static_cast<engine::ui::Element*>(&tip), static_cast<engine::ui::Element*>(&tip.Container())}) {
        EXPECT_EQ(layer->GetPickingMode(), engine::ui::PickingMode::Ignore);
        EXPECT_EQ(layer->WorldBound(), (engine::ui::Rect{0, 0, 1080, 1920}));
    }
    EXPECT_EQ(panel.Pick({20, 20}), nullptr) << "a tap away from the toast reaches the battle field";
    const auto label = tip.TipLabel().WorldBound();
    EXPECT_EQ(panel.Pick({label.x + label.width / 2, label.y + label.height / 2}), &tip.TipLabel());
    // This point lies left of the label but at its height, so whatever holds the label in that row
    // has to let taps through as well.
    EXPECT_EQ(panel.Pick({label.x - 20, label.y + label.height / 2}), nullptr)
        << "beside the toast, in its row, a tap reaches the button under it";
}

TEST_F(Library, DataBarCaptionReadsClearlyOverEitherFill) {
    // Contrast of the caption's colour with the fill it sits on, as the readability guidelines for
    // large bold text measure it: at least 3 to 1.
    const auto luminance = [](const engine::Color& c) {
        // Turns an sRGB channel into linear light, with a straight line for the darkest values and
        // a power curve above them.
        const auto channel = [](float v) {
            return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    for (const char* kind : {"Energy", "Exp"}) {
        auto& bar = Place<DataBar>("<Document><DataBar data-type=\"" + std::string(kind) + "\"/></Document>");
        const auto& caption = bar.BarText().Computed();
        const float text = luminance(caption.color), fill = luminance(bar.BarUI().Computed().backgroundColor);
        // The lighter colour goes on top whichever it is, so the ratio is at least 1. White on a
        // fill of luminance 0.3 gives 1.05 / 0.35 = 3, just enough.
        EXPECT_GE((std::max(text, fill) + 0.05f) / (std::min(text, fill) + 0.05f), 3.f) << kind;
        // The ratio alone would also accept a dark caption on a pale fill.
        EXPECT_GT(text, 0.8f) << kind << ": a light caption";
    }
}
