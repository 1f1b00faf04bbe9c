/*
 * Draws each icon of the text atlas as a stack of filled shapes on a Canvas, in coordinates that
 * assume a 128-pixel cell centred on (64, 64). A drawing function lays the dark rim first, then
 * the body, then details and highlights, since later fills cover earlier ones. AllIcons pairs
 * these functions with their atlas index and name for the program that builds the sheet.
 */
#include "Icons.h"

namespace iconatlas {
namespace {

// One palette and one dark rim for every icon, so they read as a set at any text size.
const Rgba kRim = Hex(0x2A1F3D);
// Partly transparent, so a highlight keeps some of the colour it is painted over.
const Rgba kShine = Hex(0xFFFFFF, 0.55f);
const Rgba kGoldLight = Hex(0xFFE58A), kGold = Hex(0xF5B83A), kGoldDark = Hex(0xC27A12);
const Rgba kSilverLight = Hex(0xF6F8FC), kSilverDark = Hex(0x9AA6BA);
const Rgba kSoulLight = Hex(0xDDF6FF), kSoul = Hex(0x9D8CFF), kSoulDark = Hex(0x6A4FE0);
const Rgba kGemLight = Hex(0xC8F7FF), kGem = Hex(0x4FC8F0), kGemDark = Hex(0x1F86C2);
const Rgba kStoneLight = Hex(0xA9B1CC), kStoneDark = Hex(0x5A6183);
const Rgba kRuneGlow = Hex(0x7FF3FF);
const Rgba kRedLight = Hex(0xFFF08A), kRed = Hex(0xFF8A2A), kRedDark = Hex(0xE8342C);
const Rgba kBrown = Hex(0x8A5530);
constexpr float kRimWidth = 6;

// Only y matters to the blend. Above y0 and below y1 the colour stays at `top` or `bottom`,
// because Paint::At clamps, so the range should match the height of the shape being filled.
Paint Vertical(Rgba top, Rgba bottom, float y0 = 12, float y1 = 116) {
    return Paint::Linear(top, bottom, {64, y0}, {64, y1});
}

// Fills the whole grown silhouette, not just a band, so it must come before the icon's other fills
// or it would cover them. What stays visible is the outer 6 pixels.
void Rim(Canvas& c, const Shape& silhouette) {
    c.Fill(Grow(silhouette, kRimWidth), kRim);
}

void Money(Canvas& c) {
    const Shape coin = Circle({64, 64}, 50);
    Rim(c, coin);
    c.Fill(coin, Vertical(kGoldLight, kGoldDark, 16, 112));
    c.Fill(Circle({64, 64}, 38), Vertical(kGold, kGoldLight, 26, 102));
    // Ring is centred on the edge, so this band runs from radius 36 to 40 and hides the join
    // between the two gold fills.
    c.Fill(Ring(Circle({64, 64}, 38), 4), kGoldDark);
    // The square hole of a cash coin, sunk into the face.
    const Shape hole = RoundBox({64, 64}, {14, 14}, 3);
    // The hole's half extent of 14 grows to 18 here, leaving a 4-pixel dark frame once the hole
    // itself is painted on top.
    c.Fill(Grow(hole, 4), kGoldDark);
    c.Fill(hole, Hex(0x7A4608));
    // The triangle keeps only the upper left of a band between radii 41.5 and 46.5, which turns a
    // full ring into a short arc of light.
    c.Fill(Intersect(Ring(Circle({64, 64}, 44), 5), Polygon({{14, 14}, {64, 14}, {14, 64}})), kShine);
}

void Damage(Canvas& c) {
    // Drawn upright, then turned to the classic diagonal.
    const Shape blade = Polygon({{64, 6}, {76, 22}, {76, 80}, {52, 80}, {52, 22}});
    const Shape guard = RoundBox({64, 86}, {28, 7}, 5);
    const Shape grip = RoundBox({64, 102}, {7, 12}, 3);
    const Shape pommel = Circle({64, 117}, 8);
    // Every part turns around the cell's centre, not its own, so the parts stay joined. The tip at
    // (64, 6) ends up near (102, 26), in the upper right.
    const auto turn = [](const Shape& s) { return Scale(Rotate(s, {64, 64}, 45), {64, 64}, 0.92f); };
    // The rim is grown after the turn and so keeps its full 6 pixels; grown before, it would
    // shrink with the 0.92 scale to about 5.5.
    Rim(c, turn(Union({blade, guard, grip, pommel})));
    // Paints are evaluated in canvas coordinates and do not turn with the shape. This diagonal
    // already crosses the turned blade from one edge to the other.
    c.Fill(turn(blade), Paint::Linear(kSilverLight, kSilverDark, {40, 40}, {88, 88}));
    c.Fill(turn(Polygon({{64, 10}, {66, 22}, {66, 78}, {62, 78}, {62, 22}})), Hex(0xFFFFFF, 0.8f));
    c.Fill(turn(grip), kBrown);
    c.Fill(turn(guard), Vertical(kRedDark, Hex(0xA11E2A)));
    c.Fill(turn(pommel), kRedDark);
    c.Fill(turn(Circle({62, 115}, 3)), kShine);
}

// Moves the wisp so that its reference point (64, 64) lands on `at`, then scales it around `at`.
// The lambda holds its own copy of body, so the returned shape may outlive this call.
Shape Wisp(Vec2 at, float s) {
    const Shape body = SmoothUnion(Circle({64, 78}, 32), Polygon({{36, 70}, {92, 70}, {76, 8}}), 14);
    return Scale([=](Vec2 p) { return body({p.x - (at.x - 64), p.y - (at.y - 64)}); }, at, s);
}

// Places the eyes with the same mapping as Wisp, so both need the same `at` and `s`. With (64, 82)
// and 0.62, the left eye moves from (53, 80) to about (57.2, 91.9).
void DrawWispFace(Canvas& c, Vec2 at, float s) {
    const auto place = [&](Vec2 p) { return Vec2{at.x + (p.x - 64) * s, at.y + (p.y - 64) * s}; };
    c.Fill(RoundBox(place({53, 80}), Vec2{4.5f, 7} * s, 4 * s), kRim);
    c.Fill(RoundBox(place({75, 80}), Vec2{4.5f, 7} * s, 4 * s), kRim);
    c.Fill(Circle(place({52, 77}), 1.8f * s), Hex(0xFFFFFF));
    c.Fill(Circle(place({74, 77}), 1.8f * s), Hex(0xFFFFFF));
}

void Soul(Canvas& c) {
    const Shape wisp = Wisp({64, 64}, 1.05f);
    Rim(c, wisp);
    c.Fill(wisp, Vertical(kSoulLight, kSoulDark, 10, 112));
    // A smaller pale copy, shrunk towards (64, 96) so that it sits low in the body, gives an inner
    // glow. It comes before the face so as not to veil the eyes.
    c.Fill(Scale(Wisp({64, 64}, 1), {64, 96}, 0.55f), Hex(0xFFFFFF, 0.35f));
    DrawWispFace(c, {64, 64}, 1.05f);
}

void SoulStorage(Canvas& c) {
    const Shape body = RoundBox({64, 80}, {40, 36}, 18);
    const Shape neck = RoundBox({64, 40}, {22, 10}, 3);
    const Shape lip = RoundBox({64, 30}, {28, 7}, 5);
    const Shape cork = RoundBox({64, 17}, {17, 9}, 4);
    // One rim around the union leaves no dark lines where the parts meet.
    Rim(c, Union({body, neck, lip, cork}));
    c.Fill(cork, Vertical(Hex(0xC48A58), kBrown, 8, 26));
    c.Fill(Union({body, neck}), Paint::Linear(Hex(0xE6F4FF), Hex(0xA9C8EA), {24, 40}, {104, 116}));
    // The lip spans y 23 to 37, so painting it after the cork and neck hides the cork's lower end
    // at 26 and the neck's top at 30.
    c.Fill(lip, Vertical(kSilverLight, kSilverDark, 23, 37));
    const Shape wisp = Wisp({64, 82}, 0.62f);
    c.Fill(Grow(wisp, 3), Hex(0x6A4FE0, 0.35f));
    c.Fill(wisp, Vertical(kSoulLight, kSoulDark, 50, 110));
    DrawWispFace(c, {64, 82}, 0.62f);
    c.Fill(Capsule({37, 66}, {37, 96}, 4), kShine);
}

void Diamond(Canvas& c) {
    const Shape gem = Polygon({{20, 46}, {42, 20}, {86, 20}, {108, 46}, {64, 114}});
    Rim(c, gem);
    c.Fill(gem, Paint::Linear(kGemLight, kGemDark, {30, 20}, {96, 110}));
    // Three facets get flat tones; the two upper corners and the lower right facet keep the
    // gradient beneath.
    c.Fill(Polygon({{42, 20}, {86, 20}, {76, 46}, {52, 46}}), Hex(0xE8FCFF));
    c.Fill(Polygon({{52, 46}, {76, 46}, {64, 114}}), Hex(0x8FE4FF));
    c.Fill(Polygon({{20, 46}, {52, 46}, {64, 114}}), Hex(0x3FB2E6));
    const Rgba line = Hex(0x1B6FA8);
    // The edge lines come after the facets, so they cover the seams between them.
    for (const auto& [a, b] : {std::pair<Vec2, Vec2>{{20, 46}, {108, 46}},
                               {{52, 46}, {64, 114}},
                               {{76, 46}, {64, 114}},
                               {{42, 20}, {52, 46}},
                               {{86, 20}, {76, 46}}}) {
        c.Fill(Capsule(a, b, 1.4f), line);
    }
    c.Fill(Star({94, 26}, 4, 12, 3), Hex(0xFFFFFF));
}

void RuneFragments(Canvas& c) {
    const Shape shard = Polygon(
        {{28, 40}, {66, 14}, {100, 38}, {86, 60}, {98, 82}, {78, 112}, {40, 106}, {48, 80}, {24, 66}});
    Rim(c, shard);
    c.Fill(shard, Paint::Linear(kStoneLight, kStoneDark, {30, 20}, {96, 110}));
    c.Fill(Polygon({{28, 40}, {66, 14}, {60, 40}}), Hex(0xFFFFFF, 0.25f));
    // A broken piece of the rune's glyph, glowing.
    for (const auto& [a, b] :
         {std::pair<Vec2, Vec2>{{62, 30}, {62, 92}}, {{62, 46}, {80, 36}}, {{62, 62}, {78, 52}}}) {
        // A wide faint stroke under a narrow bright one makes the glow. Both have the same colour,
        // so the halo of a later stroke leaves an earlier core unchanged.
        c.Fill(Capsule(a, b, 7), Hex(0x7FF3FF, 0.25f));
        c.Fill(Capsule(a, b, 3.5f), kRuneGlow);
    }
    c.Fill(Polygon({{86, 60}, {98, 82}, {90, 78}}), Hex(0x000000, 0.25f));
}

void Runes(Canvas& c) {
    const Shape stone = RoundBox({64, 66}, {38, 50}, 20);
    Rim(c, stone);
    c.Fill(stone, Paint::Linear(Hex(0xB0A8E8), Hex(0x4E4488), {30, 16}, {98, 116}));
    c.Fill(Ring(RoundBox({64, 66}, {30, 42}, 14), 3), Hex(0xFFFFFF, 0.25f));
    for (const auto& [a, b] : {std::pair<Vec2, Vec2>{{56, 38}, {56, 96}},
                               {{56, 44}, {78, 32}},
                               {{56, 60}, {78, 48}},
                               {{56, 60}, {76, 84}}}) {
        // The halo and core work as in RuneFragments, with slightly thicker strokes for the whole
        // glyph.
        c.Fill(Capsule(a, b, 8), Hex(0x7FF3FF, 0.22f));
        c.Fill(Capsule(a, b, 4), kRuneGlow);
    }
    c.Fill(Capsule({40, 34}, {40, 56}, 3.5f), kShine);
}

void Lock(Canvas& c) {
    // Subtracting the inner box leaves a band 11 pixels thick, and the intersection cuts it off at
    // y = 74. The body starts at y = 58 and is painted later, so it hides the cut ends.
    const Shape shackle =
        Intersect(Subtract(RoundBox({64, 52}, {30, 36}, 30), RoundBox({64, 52}, {19, 25}, 19)),
                  RoundBox({64, 40}, {40, 34}, 0));
    const Shape body = RoundBox({64, 88}, {42, 30}, 10);
    Rim(c, Union({shackle, body}));
    c.Fill(shackle, Paint::Linear(kSilverLight, kSilverDark, {34, 20}, {94, 70}));
    c.Fill(body, Vertical(kGoldLight, kGoldDark, 58, 118));
    const Shape keyhole = Union({Circle({64, 82}, 8), Polygon({{59, 84}, {69, 84}, {72, 104}, {56, 104}})});
    c.Fill(keyhole, Hex(0x5A3408));
    c.Fill(Capsule({32, 68}, {96, 68}, 2.5f), Hex(0xFFFFFF, 0.45f));
}

void Critical(Canvas& c) {
    const Shape burst = Star({64, 64}, 9, 58, 34, 0.12f);
    Rim(c, burst);
    c.Fill(burst, Paint::Radial(kRed, kRedDark, {64, 64}, 58));
    // Nine tips lie 0.70 radians apart, so the extra 0.35 turns the inner star by half a step and
    // sets its tips in the valleys of the outer one.
    c.Fill(Star({64, 64}, 9, 40, 24, 0.12f + 0.35f), Paint::Radial(kRedLight, kRed, {64, 64}, 40));
    // An exclamation mark: a hit that counts double.
    c.Fill(Grow(Polygon({{58, 34}, {70, 34}, {67, 70}, {61, 70}}), 1.5f), kRedDark);
    c.Fill(Circle({64, 84}, 7), kRedDark);
}

void Advert(Canvas& c) {
    const Shape body = RoundBox({64, 74}, {50, 36}, 12);
    const Shape antennas = Union({Capsule({64, 36}, {44, 14}, 4), Capsule({64, 36}, {84, 14}, 4)});
    Rim(c, Union({body, antennas}));
    // Painted before the body, whose top edge at y = 38 covers the lower part of the antennas'
    // joint; the knob drawn last covers the rest.
    c.Fill(antennas, kSilverDark);
    c.Fill(body, Vertical(Hex(0x8FE08A), Hex(0x2F9E5A), 38, 110));
    c.Fill(RoundBox({64, 74}, {40, 27}, 8), Hex(0xF2FFF4));
    // Growing a polygon by its distance also rounds its corners, here by 2 pixels.
    c.Fill(Grow(Polygon({{54, 58}, {82, 74}, {54, 90}}), 2), Hex(0x2F9E5A));
    c.Fill(Circle({64, 36}, 6), kSilverDark);
}

}  // namespace

// An icon's cell comes from its index field, not from its place in this list, so a gap is fine,
// but two icons with one index would overwrite each other on the sheet.
const std::vector<Icon>& AllIcons() {
    static const std::vector<Icon> icons = {
        {0, "money", Money},       {1, "damage", Damage},
        {2, "soul", Soul},         {3, "soul_storage", SoulStorage},
        {5, "diamond", Diamond},   {6, "rune_fragments", RuneFragments},
        {7, "runes", Runes},       {8, "lock", Lock},
        {9, "critical", Critical}, {10, "advert", Advert},
    };
    return icons;
}

}  // namespace iconatlas
