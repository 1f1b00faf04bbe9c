/*
 * Checks text layout from the rule for a single pair of characters up to whole rich-text
 * paragraphs. Most tests lay out a source string with Lay and compare what Lines returns, one
 * string per laid-out line; others read pieces, line widths and heights from the layout itself.
 * Sizes are chosen so that a Chinese character is 40 px wide, which lets widths be counted in
 * characters. The last test feeds random input and checks only rules that hold for any text.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "engine/text/LineBreak.h"
#include "engine/text/Utf8.h"

#include <iterator>
#include <random>
#include <string>
#include <vector>

using engine::text::CanBreakBetween;
using textest::Lay;
using textest::Lines;

namespace {

using Strings = std::vector<std::string>;

struct BreakCase {
    char32_t before, after;
    bool allowed;
};

TEST(LineBreak, BetweenCharacters) {
    // Order within a pair matters: a line may break after a space but not before it, and before an
    // opening bracket but not after it.
    const BreakCase cases[] = {
        {U'伤', U'害', true},  {U'a', U'b', false},   {U'a', U'伤', true},   {U'伤', U'a', true},
        {U' ', U'a', true},    {U'a', U' ', false},   {U'伤', U'，', false}, {U'伤', U'。', false},
        {U'伤', U'、', false}, {U'伤', U'！', false}, {U'伤', U'？', false}, {U'伤', U'）', false},
        {U'伤', U'」', false}, {U'伤', U'：', false}, {U'，', U'伤', true},  {U'（', U'伤', false},
        {U'「', U'伤', false}, {U'伤', U'（', true},  {U'伤', U'「', true},  {U'1', U'.', false},
        {U'.', U'5', false},   {U'5', U'%', false},   {U'a', U'(', false},   {U'“', U'伤', false},
        {U'伤', U'”', false},  {U'伤', U'…', false},  {U'。', U'「', true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CanBreakBetween(c.before, c.after), c.allowed)
            << "U+" << std::hex << unsigned(c.before) << " | U+" << unsigned(c.after);
    }
}

// Widths in multiples of one CJK character at 40 px, which Noto CJK sets exactly 1 em wide.
constexpr float kEm = 40.f;

// The width counts characters of 40 px, so 5 means five Chinese characters to a line.
struct WrapCase {
    const char* source;
    float widthInEm;
    Strings lines;
};

class Wrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksLinesLikeChineseTypesetting) {
    const auto& c = GetParam();
    // The extra half pixel leaves room for rounding: five characters need exactly 200 px and get
    // 200.5.
    EXPECT_EQ(Lines(Lay(c.source, c.widthInEm * kEm + 0.5f)), c.lines) << c.source;
}

INSTANTIATE_TEST_SUITE_P(
    Chinese, Wrapping,
    testing::Values(WrapCase{"一二三四五六七八", 5, {"一二三四五", "六七八"}},
                    // The comma may not start a line, so the character before it goes down with it.
                    WrapCase{"一二三四五，六七", 5, {"一二三四", "五，六七"}},
                    WrapCase{"一二三四五。", 5, {"一二三四", "五。"}},
                    WrapCase{"一二三四五！？", 5, {"一二三四", "五！？"}},
                    WrapCase{"一二三四五）六", 5, {"一二三四", "五）六"}},
                    // The opening bracket may not end a line, so it goes down with what it opens.
                    WrapCase{"一二三四「五六」", 5, {"一二三四", "「五六」"}},
                    WrapCase{"一二三（四五）", 4, {"一二三", "（四五）"}},
                    WrapCase{"伤害:x2", 10, {"伤害:x2"}},
                    WrapCase{"第一行\n第二行", 10, {"第一行", "第二行"}},
                    WrapCase{"一<br><br>二", 10, {"一", "", "二"}}));

TEST(Wrapping, LatinWordsStayWhole) {
    auto& fonts = textest::System().Fonts();
    const int helloWorld = fonts.Measure({40}, "hello world");
    // 5 px to spare is too little for a space and "again", so the third word has to wrap.
    EXPECT_EQ(Lines(Lay("hello world again", float(helloWorld + 5))), (Strings{"hello world", "again"}));
    // Chinese next to Latin may break, the Latin word itself stays whole.
    const int word = fonts.Measure({40}, "damage");
    // The line holds the word, one 40 px character and 5 px more. The two leading characters take
    // 80 px and leave no room for the word, so it starts the second line, takes one character
    // along and leaves the last for a third.
    EXPECT_EQ(Lines(Lay("伤害damage伤害", float(word + 45))), (Strings{"伤害", "damage伤", "害"}));
}

TEST(Wrapping, WordWiderThanTheLineIsCut) {
    const auto lines = Lines(Lay("abcdefghijklmnopqrstuvwxyz", 4 * kEm));
    // Without a cut the next check would pass trivially.
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const auto& l : lines)
        joined += l;
    // Joining the lines gives the word back, so the cuts neither lose nor repeat a letter.
    EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");
}

// The atoms measured one by one came to less than the line drawn as one run: 204 px in a 200 px box.
TEST(Wrapping, AWrappedLineAsDrawnFitsItsWidth) {
    auto& fonts = textest::System().Fonts();
    // Opening brackets in a row, mixed scripts, and pairs such as AV or ffl, where kerning and
    // ligatures can make a run's width differ from the sum of its letters.
    const char* texts[] = {"『【《 ( [ { abc def, ghi", "『【《 ( [ { abc def, ghi 『【《 ( [ { abc def, ghi",
                           "造成点击伤害，在秒内增加伤害。「升级」装备！（进阶）每秒、每次？完成",
                           "AV To Wa fi ffl 1,234,567 ... !!! ???"};
    for (const char* text : texts) {
        for (float size : {17.f, 23.f, 31.f}) {
            // Steps of 7 px move the break through many places in the text, including widths that
            // only just fit or only just fail.
            for (int width = 60; width <= 400; width += 7) {
                const auto layout = Lay(text, float(width), size, false);
                for (const auto& line : layout.lines) {
                    int drawn = 0;
                    // Each piece is measured whole with its own font, the way it is drawn, and not
                    // character by character.
                    for (std::size_t p = line.firstPiece; p < line.firstPiece + line.pieceCount; ++p)
                        drawn += fonts.Measure(layout.pieces[p].font, layout.pieces[p].text);
                    EXPECT_EQ(line.width, drawn);
                    std::size_t pos = 0;
                    const std::string& first = layout.pieces[line.firstPiece].text;
                    // Moves pos past the first character; if that is already the end of the piece,
                    // the piece is a single character.
                    engine::text::DecodeUtf8(first, pos);
                    if (line.pieceCount == 1 && pos == first.size())
                        continue;  // one character wider than the line has nowhere to go
                    EXPECT_LE(line.width, width) << text << " at " << size << " px in " << width << " px";
                }
            }
        }
    }
}

// Once quadratic: the growing piece of an unbroken word was measured again for every character.
TEST(Wrapping, AnUnbrokenWordIsCutEvenAtOnePixel) {
    const std::string word(3000, 'm');
    const auto narrow = Lines(Lay(word, 1.f, 20.f));
    // Each line has to take at least one character even if it does not fit, or the layout would
    // never get to the end: 3000 letters give 3000 lines.
    ASSERT_EQ(narrow.size(), word.size());
    for (const auto& line : narrow)
        EXPECT_EQ(line, "m");
    const auto wide = Lay(word, 300.f, 20.f);
    std::string joined;
    for (const auto& line : Lines(wide))
        joined += line;
    EXPECT_EQ(joined, word);
    for (const auto& line : wide.lines)
        EXPECT_LE(line.width, 300);
    // The lower bound catches lines cut too early: a full line leaves less than two letters' width
    // unused.
    EXPECT_GT(wide.lines[0].width, 300 - 2 * textest::System().Fonts().Measure({20}, "m"));
}

TEST(Wrapping, IconStaysWithItsNumberAndTrailingSpacesHang) {
    // The icon and "1234" form one unit, so they move to the next line together.
    EXPECT_EQ(Lines(Lay("金币金币<sprite=0>1234", 5 * kEm)), (Strings{"金币金币", "@01234"}));
    // The space falls where the line breaks. Only 2 px are left for it, yet it neither pushes a
    // character down nor counts towards the width of the first line.
    const auto layout = Lay("一二三 四五", 3 * kEm + 2);
    EXPECT_EQ(Lines(layout), (Strings{"一二三", "四五"}));
    EXPECT_LE(layout.lines[0].width, int(3 * kEm + 2));
}

TEST(Wrapping, NoLineStartsWithClosingOrEndsWithOpeningPunctuation) {
    const std::string text = "造成点击伤害，在秒内增加伤害。「升级」装备！（进阶）每秒、每次？完成";
    const std::u32string closing = U"，。、！？）」";
    const std::u32string opening = U"（「";
    // Starts at two characters, because on a one-character line a closing mark could not be kept
    // with the character before it.
    for (int em = 2; em <= 12; ++em) {
        for (const auto& line : Lines(Lay(text, em * kEm + 0.5f))) {
            std::u32string cps;
            // DecodeUtf8 advances pos itself, so the loop has no step of its own.
            for (std::size_t pos = 0; pos < line.size();)
                cps += engine::text::DecodeUtf8(line, pos);
            // front() and back() below need at least one character.
            ASSERT_FALSE(cps.empty());
            EXPECT_EQ(closing.find(cps.front()), std::u32string::npos) << em << " em: " << line;
            EXPECT_EQ(opening.find(cps.back()), std::u32string::npos) << em << " em: " << line;
            // Every character in this text is full width, so their count is the line's width in
            // em.
            EXPECT_LE(cps.size(), std::size_t(em)) << em << " em: " << line;
        }
    }
}

TEST(Measure, SizeTagsGrowTheText) {
    // Width 0 means no wrapping, so each width here is that of the whole text on one line.
    const auto plain = Lay("字字", 0);
    const auto bigger = Lay("<size=150%>字字</size>", 0);
    const auto absolute = Lay("<size=80>字字</size>", 0);
    const auto smaller = Lay("<size=50%>字字</size>", 0);
    EXPECT_GT(bigger.width, plain.width);
    EXPECT_GT(bigger.height, plain.height);
    // A size without a percent sign is in pixels: 80 is twice the base of 40. The 2 px allow for
    // rounding.
    EXPECT_NEAR(absolute.width, 2 * plain.width, 2);
    EXPECT_LT(smaller.width, plain.width);
    EXPECT_LT(smaller.height, plain.height);
    // A larger base size grows it too.
    EXPECT_GT(Lay("字字", 0, 60.f).width, plain.width);
}

TEST(Measure, LinesStackAndLineHeightSpacesThem) {
    const auto one = Lay("一", 0);
    const auto two = Lay("一\n二", 0);
    const auto spaced = Lay("<line-height=200%>一\n</line-height>二", 0);
    const auto tight = Lay("<line-height=50%>一\n</line-height>二", 0);
    EXPECT_EQ(two.height, 2 * one.height);
    // At 200% the first line takes two line heights and the second, outside the tag, takes one.
    // That also puts the second line's top at two.
    EXPECT_EQ(spaced.height, 3 * one.height);
    EXPECT_LT(tight.height, two.height);
    EXPECT_EQ(spaced.lines[1].top, 2 * one.height);
}

TEST(Measure, AlignmentPlacesLinesInTheBox) {
    const auto left = Lay("中", 10 * kEm);
    const auto centre = Lay("<align=center>中</align>", 10 * kEm);
    const auto right = Lay("<align=right>中</align>", 10 * kEm);
    ASSERT_EQ(left.pieces.size(), 1u);
    // boxWidth is the width asked for, while width is what the text really fills: 400 against 40.
    EXPECT_EQ(left.boxWidth, int(10 * kEm));
    EXPECT_EQ(left.width, int(kEm));
    EXPECT_EQ(left.pieces[0].x, 0);
    // 400 - 40 leaves 360 px free; half of it, 180, is 4.5 em, and all of it is 9 em for the
    // right-aligned line.
    EXPECT_NEAR(centre.pieces[0].x, 4.5 * kEm, 1);
    EXPECT_NEAR(right.pieces[0].x, 9 * kEm, 1);
    // Alignment belongs to each line: the heading centred, the body left.
    const auto mixed = Lay("<align=center>标题</align><br>正文", 10 * kEm);
    ASSERT_EQ(mixed.pieces.size(), 2u);
    EXPECT_GT(mixed.pieces[0].x, 0);
    EXPECT_EQ(mixed.pieces[1].x, 0);
}

TEST(Measure, IconsTakeRoomOnlyWhenTheAtlasHasThem) {
    const auto text = Lay("1", 0);
    const auto withIcon = Lay("<sprite=0>1", 0);
    const auto unused = Lay("<sprite=4>1", 0);
    const auto noAtlas = Lay("<sprite=0>1", 0, 40.f, false);
    // An icon adds at least about 0.9 em, some 36 px here.
    EXPECT_GT(withIcon.width, text.width + int(kEm * 0.9f));
    // The test atlas has no icon 4, so that tag takes no room, just like any icon when there is no
    // atlas.
    EXPECT_EQ(unused.width, text.width);
    EXPECT_EQ(noAtlas.width, text.width);
    ASSERT_EQ(withIcon.pieces.size(), 2u);
    const auto& icon = withIcon.pieces[0];
    EXPECT_EQ(icon.sprite, 0);
    // The icon sits within the line, around the glyphs' middle.
    EXPECT_GE(icon.y, 0);
    EXPECT_LE(icon.y + icon.height, withIcon.height);
}

TEST(Measure, EmptyTextIsOneEmptyLine) {
    const auto empty = Lay("", 100);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.lines.size(), 1u);
    // An empty text still has the height of one line, so a label does not collapse when its text
    // is cleared.
    EXPECT_EQ(empty.height, Lay("一", 100).height);
}

}  // namespace

namespace {

// Spaces at a line break may be missing from the layout, so both sides are compared without them.
// Going byte by byte is fine in UTF-8, where no byte of a longer character equals a space.
std::string WithoutSpaces(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c != ' ') out += c;
    }
    return out;
}

// Random mixes of tags, Chinese, Latin, punctuation, icons and broken bytes at random widths: layout must
// keep every visible character, in order, and keep every piece inside the laid-out box.
TEST(Wrapping, RandomRichTextKeepsEveryCharacterInsideTheBox) {
    // Tags are drawn singly, so they may stay open, close unopened or nest wrongly. The last entry
    // is a three-byte character cut off after two bytes.
    const char* tokens[] = {"<b>",
                            "</b>",
                            "<i>",
                            "</i>",
                            "<size=150%>",
                            "<size=12>",
                            "</size>",
                            "<#ff0000>",
                            "</color>",
                            "<sprite=3>",
                            "<sprite=4>",
                            "<align=right>",
                            "</align>",
                            "<line-height=50%>",
                            "\n",
                            "<br>",
                            "伤",
                            "害",
                            "，",
                            "。",
                            "（",
                            "）",
                            "「",
                            "abc",
                            "supercalifragilistic",
                            " ",
                            "  ",
                            "<",
                            ">",
                            "1.5K",
                            "\xe4\xb8"};
    // A fixed seed repeats the same sources on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(20261226);
    for (int round = 0; round < 300; ++round) {
        std::string source;
        const int count = std::uniform_int_distribution<int>(0, 40)(rng);
        for (int i = 0; i < count; ++i) {
            // Both bounds of the distribution are inclusive, hence the - 1.
            source += tokens[std::uniform_int_distribution<std::size_t>(0, std::size(tokens) - 1)(rng)];
        }
        // 0 is included and covers the unwrapped case.
        const float width = float(std::uniform_int_distribution<int>(0, 400)(rng));
        const auto rich = engine::text::ParseRichText(source);
        const auto layout = Lay(source, width);

        std::string expected, laid;
        for (const auto& item : rich.items) {
            if (item.kind == engine::text::RichItem::Kind::Text) expected += item.text;
            // Icon 4 is not in the atlas and leaves no piece behind, so it must not be expected.
            // Other icons become "@" on both sides.
            if (item.kind == engine::text::RichItem::Kind::Sprite && item.sprite != 4) expected += "@";
        }
        for (const auto& piece : layout.pieces) {
            laid += piece.kind == engine::text::LayoutPiece::Kind::Sprite ? "@" : piece.text;
            EXPECT_GE(piece.x, 0) << source;
            EXPECT_GE(piece.y, 0) << source;
            // Checked against the box and not the requested width, since 0 sets no limit and a
            // single character can be wider than a narrow line.
            EXPECT_LE(piece.x + piece.width, layout.boxWidth) << source;
            EXPECT_LE(piece.y + piece.height, layout.height) << source;
        }
        ASSERT_EQ(WithoutSpaces(laid), WithoutSpaces(expected)) << source << " at " << width;
    }
}

}  // namespace
