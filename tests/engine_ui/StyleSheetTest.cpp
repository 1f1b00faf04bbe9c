/*
 * Checks how style text becomes computed values: which rules match an element, which one wins, how
 * inline styles and inheritance join in, and how variables and errors are handled. The matching
 * tests add a sheet to a panel, resolve its styles and read an element's Computed values. The
 * parsing tests look at declarations, rules and variables directly. After a change to a sheet, a
 * state or an inline style, ResolveStyles has to run before Computed is read again.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"

using namespace engine::ui;
using engine::Color;

namespace {

// Root > Box#Outer.panel > Button#Ok.btn.primary
struct Tree {
    Panel panel{1000, 1000};
    // Both pointers refer to elements that live in the panel's tree, so they are valid only as
    // long as this Tree is.
    Element* outer;
    Button* ok;
    Tree() {
        outer = panel.Root().Make<Element>();
        outer->SetName("Outer");
        outer->AddClass("panel");
        ok = outer->Make<Button>();
        ok->SetName("Ok");
        ok->AddClass("btn");
        ok->AddClass("primary");
    }
    // Parses the text, adds it to the panel and returns the number in the button's computed width,
    // without its unit. It is 0 when no rule sets a width. Sheets add up from call to call, so a
    // clean comparison needs a new Tree.
    float Width(const char* css) {
        panel.AddStyleSheet(std::make_shared<const StyleSheet>(StyleSheet::Parse(css)));
        panel.ResolveStyles();
        return ok->Computed().width.value;
    }
};

}  // namespace

TEST(StyleSheet, SelectorsMatchByTypeNameClassAndCombinator) {
    struct Case {
        const char* css;
        float width;  // 1 when the selector matches the button, 0 otherwise
    };
    // The rows for :hover and :disabled expect 0 because the button is in neither state. In a
    // comma list each selector stands alone, so .primary still matches beside a type that does not
    // exist.
    const Case cases[] = {
        {"Button { width: 1px; }", 1},
        {"TextElement { width: 1px; }", 1},  // type selectors match base types
        {"Label { width: 1px; }", 0},
        {"#Ok { width: 1px; }", 1},
        {".btn.primary { width: 1px; }", 1},
        {".btn.secondary { width: 1px; }", 0},
        {"Button#Ok.btn { width: 1px; }", 1},
        {".panel .btn { width: 1px; }", 1},
        {".panel > .btn { width: 1px; }", 1},
        {"#Root > .btn { width: 1px; }", 0},  // not a direct child
        {"#Root .btn { width: 1px; }", 1},
        {".btn .panel { width: 1px; }", 0},
        {"* { width: 1px; }", 1},
        {".btn:hover { width: 1px; }", 0},
        {".btn:disabled { width: 1px; }", 0},
        {"Nope, .primary { width: 1px; }", 1},
    };
    for (const auto& c : cases) {
        // A fresh tree for each case, or rules from earlier cases would still apply.
        Tree t;
        EXPECT_EQ(t.Width(c.css), c.width) << c.css;
    }
}

TEST(StyleSheet, SpecificityThenOrderDecides) {
    struct Case {
        const char* css;
        float width;
    };
    // Ids outweigh classes, and classes outweigh types, wherever the rules stand. Where the
    // selectors sit in the tree does not count: .panel .btn and .btn.primary have two classes
    // each, so the later one wins. Button.btn beats a later .btn by its extra type.
    const Case cases[] = {
        {"#Ok { width: 3px; } .btn { width: 2px; } Button { width: 1px; }", 3},
        {".btn { width: 2px; } #Ok { width: 3px; }", 3},
        {".btn { width: 2px; } .primary { width: 4px; }", 4},  // same specificity: the later wins
        {".primary { width: 4px; } .btn { width: 2px; }", 2},
        {".btn.primary { width: 5px; } #Ok { width: 3px; }", 3},
        {".panel .btn { width: 6px; } .btn.primary { width: 5px; }", 5},  // equal: order
        {".btn.primary { width: 5px; } .panel .btn { width: 6px; }", 6},
        {"Button.btn { width: 7px; } .btn { width: 2px; }", 7},
    };
    for (const auto& c : cases) {
        Tree t;
        EXPECT_EQ(t.Width(c.css), c.width) << c.css;
    }
}

TEST(StyleSheet, PseudoStatesFollowTheElement) {
    Tree t;
    // Only the sheet matters here and the returned width is ignored. While all is enabled, just
    // the plain .btn rule applies, giving height 1 and no width.
    t.Width(".btn:disabled { width: 9px; } .btn { height: 1px; } .panel:disabled .btn { height: 2px; }");
    EXPECT_EQ(t.ok->Computed().width.value, 0);
    t.outer->SetEnabled(false);  // disabled is inherited from the parent
    t.panel.ResolveStyles();
    EXPECT_EQ(t.ok->Computed().width.value, 9);
    // The rule .panel:disabled .btn depends on the parent's state, so changing the parent must
    // restyle its descendants as well.
    EXPECT_EQ(t.ok->Computed().height.value, 2);
    t.outer->SetEnabled(true);
    t.panel.ResolveStyles();
    // Values from rules that no longer match must fall back, so a computed style cannot simply
    // keep what an earlier pass wrote.
    EXPECT_EQ(t.ok->Computed().width.value, 0);
    EXPECT_EQ(t.ok->Computed().height.value, 1);
}

TEST(StyleSheet, InlineStylesBeatEverySheetAndClearBackToThem) {
    Tree t;
    // The button's rule uses an id and two classes, the strongest selector in these tests, so an
    // inline value that wins does not win by specificity.
    t.Width("#Ok.btn.primary { width: 50px; font-size: 20px; } .panel { color: #ff0000; font-size: 40px; }");
    t.ok->Style().SetWidth(Length::Percent(30));
    t.panel.ResolveStyles();
    EXPECT_EQ(t.ok->Computed().width, Length::Percent(30));
    EXPECT_EQ(t.ok->Computed().color, Color::Rgba(1, 0, 0));  // inherited
    t.ok->Style().Clear(Property::Width);
    t.panel.ResolveStyles();
    EXPECT_EQ(t.ok->Computed().width, Length::Px(50));
    t.ok->Style().Set(Property::FontSize, Length::Percent(50));  // of the parent's size
    t.panel.ResolveStyles();
    // Half of the parent's 40 is 20. Taken from the button's own sheet size of 20, the result
    // would be 10.
    EXPECT_EQ(t.ok->Computed().fontSize, 20);
}

TEST(StyleSheet, ElementSheetsApplyToTheirSubtreeOnly) {
    Panel panel(100, 100);
    auto* a = panel.Root().Make<Element>();
    auto* b = panel.Root().Make<Element>();
    a->Make<Element>()->AddClass("x");
    b->Make<Element>()->AddClass("x");
    // Both children carry class x, but only the first parent owns the sheet. The other child keeps
    // the default opacity of 1.
    a->AddStyleSheet(std::make_shared<const StyleSheet>(StyleSheet::Parse(".x { opacity: 0.5; }")));
    panel.ResolveStyles();
    EXPECT_EQ(a->ChildAt(0)->Computed().opacity, 0.5f);
    EXPECT_EQ(b->ChildAt(0)->Computed().opacity, 1.f);
}

TEST(StyleSheet, ParsesValuesAndShorthands) {
    auto decls = ParseDeclarations(
        "margin: 1px 2px; padding: 5%; border: 2px #00ff00; flex: 1 0 auto; translate: 10px -50%; "
        "scale: -1 1; rotate: 0.25turn; transition: opacity 0.3s ease-out, bottom 200ms linear 0.1s; "
        "background-image: url(\"icons/money.png\"); font-style: bold-and-italic; display: none");
    Panel panel(100, 100);
    auto* e = panel.Root().Make<Element>();
    // Shorthands arrive already split into single properties, so each declaration can be set on
    // its own, just like an inline style.
    for (auto& d : decls)
        e->Style().Set(d.property, d.value);
    panel.ResolveStyles();
    const auto& s = e->Computed();
    EXPECT_EQ(s.margin[0], Length::Px(1));
    // Sides are stored as top, right, bottom, left. With two values given, the second serves both
    // right and left, hence the same 2px at index 3.
    EXPECT_EQ(s.margin[1], Length::Px(2));
    EXPECT_EQ(s.margin[3], Length::Px(2));
    EXPECT_EQ(s.padding[2], Length::Percent(5));
    EXPECT_EQ(s.border[3], 2);
    EXPECT_EQ(s.borderColor, Color::Rgba(0, 1, 0));
    EXPECT_EQ(s.flexGrow, 1);
    EXPECT_EQ(s.flexShrink, 0);
    EXPECT_TRUE(s.flexBasis.IsAuto());
    // Percentages stay percentages in the computed style, since they depend on a size that is
    // known only after layout.
    EXPECT_EQ(s.translate.y, Length::Percent(-50));
    EXPECT_EQ(s.scale.x, -1);
    // Angles are kept in degrees: a quarter turn is 90.
    EXPECT_EQ(s.rotate, 90);
    EXPECT_EQ(s.backgroundImage.path, "icons/money.png");
    EXPECT_TRUE(s.bold && s.italic);
    EXPECT_EQ(s.display, Display::None);
    // The first time in a transition is the duration and the second the delay, whatever stands
    // between them, and both are stored in seconds: 200ms becomes 0.2.
    auto spec = FindTransition(s, Property::Bottom);
    ASSERT_TRUE(spec);
    EXPECT_FLOAT_EQ(spec->duration, 0.2f);
    EXPECT_FLOAT_EQ(spec->delay, 0.1f);
    EXPECT_EQ(spec->easing, Easing::Linear);
    EXPECT_FALSE(FindTransition(s, Property::Width));
}

TEST(StyleSheet, PaletteVariablesCarryAcrossSheets) {
    const auto theme = StyleSheet::Parse(":root { --gold: #e8c070; --gap: 12px; }");
    auto decls = ParseDeclarations("color: var(--gold); margin: var(--gap) 0; width: var(--missing, 40px)",
                                   &theme.Variables());
    // One colour, four margin sides and one width make six, so index 1 is the top margin and index
    // 5 the width, which uses its fallback of 40px.
    ASSERT_EQ(decls.size(), 6u);
    EXPECT_EQ(std::get<Color>(decls[0].value), *ParseColor("#e8c070"));
    EXPECT_EQ(std::get<Length>(decls[1].value), Length::Px(12));
    EXPECT_EQ(std::get<Length>(decls[5].value), Length::Px(40));
    EXPECT_THROW(ParseDeclarations("color: var(--nowhere)"), std::runtime_error);
}

// ui/Palette.css defines --gold and --gap; ui/PaletteUser.css uses it.
TEST(StyleSheet, CustomPropertiesReachOnlyTheSheetsThatUseThem) {
    engine::Resources::SetRoot(TOLVANE_TEST_DATA_DIR);
    // The cache is emptied so that the sheets are read from the test data folder and not reused
    // from an earlier test.
    StyleSheet::ClearCache();
    const auto palette = StyleSheet::Load("Palette");
    // A later, unrelated sheet or inline style does not see another sheet's palette.
    EXPECT_THROW(StyleSheet::Parse(".b { color: var(--gold); }", "b.css"), std::runtime_error);
    EXPECT_THROW(ParseDeclarations("color: var(--gold)"), std::runtime_error);
    // An unknown variable is an error only when var has no fallback to use.
    const auto unrelated = StyleSheet::Parse(".b { color: var(--gold, #fff); }", "b.css");
    EXPECT_EQ(std::get<Color>(unrelated.Rules()[0].declarations[0].value), Color::White());

    // A sheet that uses the palette reads it, and passes it on with its own.
    const auto user = StyleSheet::Load("PaletteUser");
    ASSERT_EQ(user->Rules().size(), 2u);
    // The second rule holds the values built from variables. The count is asserted first because a
    // missing rule would make this index invalid.
    const auto& decls = user->Rules()[1].declarations;
    EXPECT_EQ(std::get<Color>(decls[0].value), *ParseColor("#e9b949"));
    EXPECT_EQ(std::get<Length>(decls[1].value), Length::Px(24));
    EXPECT_EQ(user->Variables().at("--gold"), "#e9b949");
    // Variables are stored as text and turned into a length or colour only where a declaration
    // uses them.
    EXPECT_EQ(user->Variables().at("--wide"), "48px");
    // Passing on goes one way: the user's sheet gains the palette's variables, and the palette
    // gains nothing back.
    EXPECT_FALSE(palette->Variables().contains("--wide"));

    // A sheet's own definitions stay its own, even when it redefines a used one.
    const auto local =
        StyleSheet::Parse("@use \"Palette\";\n.a { --gold: red; color: var(--gold); }", "c.css");
    EXPECT_EQ(std::get<Color>(local.Rules()[0].declarations[0].value), Color::Rgba(1, 0, 0));
    EXPECT_EQ(palette->Variables().at("--gold"), "#e9b949");

    const char* bad[] = {"@import \"Palette\";", "@use;", "@use \"Palette\"", "@use \"Nowhere\";",
                         "@use \"CircleA\";"};
    for (const char* css : bad)
        EXPECT_THROW(StyleSheet::Parse(css, "bad.css"), std::runtime_error) << css;
    StyleSheet::ClearCache();
}

TEST(StyleSheet, SelfDoublingVariableIsBounded) {
    // Each line doubles --x; unbounded, a few hundred bytes of sheet would take gigabytes.
    std::string css = ":root { --x: ab;";
    for (int i = 0; i < 40; ++i)
        css += " --x: var(--x)var(--x);";
    css += " }";
    try {
        StyleSheet::Parse(css, "grow.css");
        ADD_FAILURE() << "no error for a doubling variable";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("grow.css:1"), std::string::npos) << e.what();
    }
    std::string many = "width: 1px";
    for (int i = 0; i < 100; ++i)
        many += " var(--gap, 1px)";
    EXPECT_THROW(ParseDeclarations(many), std::runtime_error);
}

TEST(StyleSheet, AuthoringErrorsNameTheLine) {
    const char* bad[] = {
        ".a { width: 10px; }\n.b { colour: red; }",
        ".a { width: ten; }",
        ".a:nothover { width: 1px; }",
        ".a { width: 1px;",
        ".a > { width: 1px; }",
        "a{border-radius:}",
        "a{border-radius: 1px 2px 3px 4px 5px}",
    };
    for (const char* css : bad)
        EXPECT_THROW(StyleSheet::Parse(css, "test.css"), std::runtime_error) << css;
    try {
        // The first entry of the list again, this time for its message. The loop has already
        // checked that it throws.
        StyleSheet::Parse(".a { width: 10px; }\n.b { colour: red; }", "test.css");
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("test.css:2"), std::string::npos) << e.what();
    }
}
