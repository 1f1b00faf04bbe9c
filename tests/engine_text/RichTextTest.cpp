/*
 * Checks how rich text source is split into styled items. A ParseCase pairs a source string with
 * the picture that Describe draws of the parsed items, so one parameterised test body serves the
 * suites for valid tags, nesting and malformed input. PlainText is checked through the same
 * picture, while the last test feeds in broken bytes and deep nesting and asks just for a
 * non-empty result.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"

#include <string>
#include <vector>

using engine::text::Align;
using engine::text::ParseRichText;
using engine::text::RichItem;
using engine::text::RichText;

namespace {

// A compact picture of a parse: text as written, "[s N]" for a sprite, "|" for a line break,
// and a style mark in front of every item whose style differs from plain.
std::string Describe(const RichText& rich) {
    std::string out;
    for (const RichItem& item : rich.items) {
        std::string mark;
        if (item.style.bold) mark += "b";
        if (item.style.italic) mark += "i";
        // A default TagLength means no size was set, so it leaves no mark. Values are cut to int
        // here and for the line height, so a fraction would not show in the picture.
        if (!(item.style.size == engine::text::TagLength{})) {
            mark += "s" + std::to_string(int(item.style.size.value)) + (item.style.size.percent ? "%" : "px");
        }
        if (item.style.color) {
            // Exactly enough for the hash sign, six hex digits and the terminating null.
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%02x%02x%02x", item.style.color->r, item.style.color->g,
                          item.style.color->b);
            mark += hex;
        }
        if (item.style.align == Align::Center) mark += "C";
        if (item.style.align == Align::Right) mark += "R";
        if (item.style.lineHeight) mark += "h" + std::to_string(int(item.style.lineHeight->value));
        // A plain item gets no mark and reads on from the item before it. In {#ff0000}cd the c is
        // red and the d plain, and the picture alone does not show where one ends.
        if (!mark.empty()) out += "{" + mark + "}";
        switch (item.kind) {
            case RichItem::Kind::Text:
                out += item.text;
                break;
            case RichItem::Kind::Sprite:
                out += "[s " + std::to_string(item.sprite) + "]";
                break;
            case RichItem::Kind::LineBreak:
                out += "|";
                break;
        }
    }
    return out;
}

struct ParseCase {
    const char* source;
    const char* expected;
};

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, ReadsTagsSpritesAndBreaks) {
    EXPECT_EQ(Describe(ParseRichText(GetParam().source)), GetParam().expected) << GetParam().source;
}

// Tag names match in either case, a three-digit colour doubles its digits (#abc becomes #aabbcc),
// and a size without a percent sign counts as pixels. A sprite takes the style around it, hence
// {b}[s 5].
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    testing::Values(
        ParseCase{"plain 文本", "plain 文本"}, ParseCase{"<b>粗</b>细", "{b}粗细"},
        ParseCase{"<i>无词缀</i>", "{i}无词缀"}, ParseCase{"<size=110%><b>剑</b></size>", "{bs110%}剑"},
        ParseCase{"<size=22>符文</size>", "{s22px}符文"}, ParseCase{"<#d99857>神器</color>", "{#d99857}神器"},
        ParseCase{"<#66FF66>绿</color>", "{#66ff66}绿"},
        ParseCase{"<color=#0000ff>蓝</color>", "{#0000ff}蓝"},
        ParseCase{"<color=\"#abc\">x</color>", "{#aabbcc}x"},
        ParseCase{"<line-height=120%>行</line-height>", "{h120}行"},
        ParseCase{"<align=center>中</align>左", "{C}中左"}, ParseCase{"<ALIGN=right>R</align>", "{R}R"},
        ParseCase{"一<br>二\n三", "一|二|三"}, ParseCase{"<sprite=0>1.5K", "[s 0]1.5K"},
        ParseCase{"<sprite=10> 观看广告", "[s 10] 观看广告"}, ParseCase{"<b><sprite=5></b>", "{b}[s 5]"}));

// Neighbours of equal style come out as one item: a, b and c under doubled bold share a single {b}
// mark. Tags may close out of order, so ending bold before italic leaves c italic.
INSTANTIATE_TEST_SUITE_P(
    Nesting, RichTextParse,
    testing::Values(
        // Each kind of tag keeps its own stack: closing one colour reveals the outer one.
        ParseCase{"<#ff0000>a<#00ff00>b</color>c</color>d", "{#ff0000}a{#00ff00}b{#ff0000}cd"},
        ParseCase{"<b>a<b>b</b>c</b>d", "{b}abcd"},
        ParseCase{"<size=150%>a<size=50%>b</size>c</size>", "{s150%}a{s50%}b{s150%}c"},
        ParseCase{"<#d99857><size=110%><b>名</b></size></color>", "{bs110%#d99857}名"},
        ParseCase{"<b>a<i>b</b>c</i>", "{b}a{bi}b{i}c"},
        ParseCase{"<line-height=200%><align=center><b><size=150%>标题</size></b></align><br>",
                  "{bs150%Ch200}标题{h200}|"}));

// An unknown tag or a bad value stays in the text as written, but a closing tag with nothing to
// close vanishes.
INSTANTIATE_TEST_SUITE_P(
    Malformed, RichTextParse,
    testing::Values(ParseCase{"<u>下划线</u>", "<u>下划线</u>"}, ParseCase{"a < b > c", "a < b > c"},
                    ParseCase{"1 < 2", "1 < 2"}, ParseCase{"<b", "<b"}, ParseCase{"<<b>x", "<{b}x"},
                    ParseCase{"<>", "<>"}, ParseCase{"<size=abc>x", "<size=abc>x"},
                    ParseCase{"<size=-5>x", "<size=-5>x"}, ParseCase{"<#ggg>x", "<#ggg>x"},
                    ParseCase{"<#12345>x", "<#12345>x"}, ParseCase{"<sprite=>x", "<sprite=>x"},
                    ParseCase{"<sprite=-1>x", "<sprite=-1>x"}, ParseCase{"<sprite=a1>", "<sprite=a1>"},
                    ParseCase{"<align=middle>x", "<align=middle>x"}, ParseCase{"</b></color></size>x", "x"},
                    ParseCase{"[=====词条=====]", "[=====词条=====]"}, ParseCase{"<b>未闭合", "{b}未闭合"}));

TEST(RichText, PlainTextKeepsTagsAsWritten) {
    EXPECT_EQ(Describe(engine::text::PlainText("<b>a</b>\nb")), "<b>a</b>|b");
}

TEST(RichText, BrokenUtf8AndHugeInputDoNotCrash) {
    // The cut-off three-byte sequences stand right before a bracket, where a decoder that believes
    // the lead byte would swallow it.
    std::string noise = "\xff\xfe<\xe4\xb8>\xe4<b>\xe4\xb8";
    // None of these tags is closed, so the nesting grows by a level of each kind per round.
    for (int i = 0; i < 2000; ++i)
        noise += "<#ff0000><size=200%><b><i><sprite=3>";
    const RichText rich = ParseRichText(noise);
    EXPECT_FALSE(rich.items.empty());
}

}  // namespace
