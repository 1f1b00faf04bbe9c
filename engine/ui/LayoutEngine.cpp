/*
 * Lays out an element tree by flexbox rules, writing each displayed element's rectangle in its
 * parent's coordinates. Run fixes the root's rectangle, then Arrange works downwards: it collects
 * an element's children, breaks them into lines, sizes and places them, and recurses, with
 * absolute children last. Where a size depends on content, Arrange asks Measure, which works
 * upwards from the leaves and stores its results in the elements for the current pass. Throughout,
 * NaN means a size that is not set or a limit that does not exist, so it has to be tested before
 * any min or max.
 */
#include "engine/ui/LayoutEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "engine/ui/Element.h"
#include "engine/ui/Panel.h"

namespace engine::ui {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::uint32_t& PassCounter() {
    static std::uint32_t pass = 0;
    return pass;
}

// NaN never equals itself, so the byte comparison is what lets two unbounded constraints match;
// the plain comparison still accepts 0 and -0 as equal.
bool Same(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0 || a == b;
}

// For padding, margins and minimums, where a length that does not resolve counts as zero.
float R0(const Length& l, float base) {
    const float v = l.Resolve(base);
    return std::isnan(v) ? 0.f : v;
}

// Room left after taking b away. An unbounded size stays unbounded; without the test,
// std::max(0.f, NaN) would give 0, which means no room at all.
float Sub(float a, float b) {
    return std::isnan(a) ? a : std::max(0.f, a - b);
}

struct Box {
    float l = 0, t = 0, r = 0, b = 0;
    float H() const { return l + r; }
    float V() const { return t + b; }
};

// Style edges are indexed top, right, bottom, left, while Box is ordered left, top, right, bottom,
// hence the 3, 0, 1, 2. Percentages on all four sides resolve against the width, as in CSS.
Box PadBorder(const ComputedStyle& s, float baseW) {
    return {R0(s.padding[3], baseW) + s.border[3], R0(s.padding[0], baseW) + s.border[0],
            R0(s.padding[1], baseW) + s.border[1], R0(s.padding[2], baseW) + s.border[2]};
}

Box Margins(const ComputedStyle& s, float baseW) {
    return {R0(s.margin[3], baseW), R0(s.margin[0], baseW), R0(s.margin[1], baseW), R0(s.margin[2], baseW)};
}

// The minimum is applied last and so wins a conflict: with a maximum of 100 and a minimum of 120,
// 150 becomes 100 and then 120. An unset minimum counts as 0.
float Clamp(float v, const Length& min, const Length& max, float base) {
    const float hi = max.Resolve(base);
    if (!std::isnan(hi)) v = std::min(v, hi);
    return std::max(v, R0(min, base));
}

float ClampW(const ComputedStyle& s, float v, float base) {
    return Clamp(v, s.minWidth, s.maxWidth, base);
}
float ClampH(const ComputedStyle& s, float v, float base) {
    return Clamp(v, s.minHeight, s.maxHeight, base);
}

bool IsRow(FlexDirection d) {
    return d == FlexDirection::Row || d == FlexDirection::RowReverse;
}
bool IsReverse(FlexDirection d) {
    return d == FlexDirection::RowReverse || d == FlexDirection::ColumnReverse;
}

bool InFlow(const Element& c) {
    return c.Computed().display != Display::None && c.Computed().position != Position::Absolute;
}

}  // namespace

// Each engine is one pass. Numbers start at 1, so a fresh cache entry, whose pass is 0, does not
// match. An engine kept after styles or content change would still return the sizes measured
// before.
LayoutEngine::LayoutEngine(Panel& panel) : panel_(panel), pass_(++PassCounter()) {}

// The caller's size is final for the root: its own width, height, minimum and maximum are not
// consulted.
void LayoutEngine::Run(Element& root, float width, float height) {
    root.layout_ = {0, 0, width, height};
    Arrange(root);
}

// Returns the size with padding and border but without margins. maxW and maxH are the room on
// offer, NaN for unbounded; baseW and baseH are what percentages resolve against. It writes only
// the cache, never layout_, so it can be called repeatedly before a rectangle is settled.
LayoutEngine::Size LayoutEngine::Measure(Element& e, float maxW, float maxH, float baseW, float baseH) {
    const ComputedStyle& s = e.shown_;
    if (s.display == Display::None) return {0, 0};
    const float key[4] = {maxW, maxH, baseW, baseH};
    // Arrange measures the same subtree again at each level above it, so without this lookup the
    // work would multiply with depth.
    for (const auto& m : e.measured_) {
        if (m.pass == pass_ && Same(m.key[0], key[0]) && Same(m.key[1], key[1]) && Same(m.key[2], key[2]) &&
            Same(m.key[3], key[3]))
            return {m.width, m.height};
    }

    const Box pb = PadBorder(s, baseW);
    // Style sizes include padding and border. If both are set, the content is not measured at all.
    float fw = s.width.Resolve(baseW), fh = s.height.Resolve(baseH);
    if (!std::isnan(fw)) fw = ClampW(s, fw, baseW);
    if (!std::isnan(fh)) fh = ClampH(s, fh, baseH);
    float w = fw, h = fh;
    if (std::isnan(fw) || std::isnan(fh)) {
        float innerMaxW = !std::isnan(fw) ? fw - pb.H() : Sub(maxW, pb.H());
        const float maxWStyle = s.maxWidth.Resolve(baseW);
        // The maximum width must narrow the content before it is measured, or text would wrap for
        // a width it will not get. With 300 available, a maximum of 200 and 10 of padding on each
        // side, the content gets min(280, 180) = 180.
        if (!std::isnan(maxWStyle))
            innerMaxW = std::isnan(innerMaxW) ? maxWStyle - pb.H() : std::min(innerMaxW, maxWStyle - pb.H());
        const float innerMaxH = !std::isnan(fh) ? fh - pb.V() : Sub(maxH, pb.V());
        float cw = 0, ch = 0;
        // A leaf reports its own content size here; when it returns false, the size is built from
        // the children instead.
        if (!e.MeasureContent(innerMaxW, innerMaxH, cw, ch)) {
            const bool row = IsRow(s.flexDirection);
            // While this element's size depends on its children, they have no base for
            // percentages, so the base is NaN.
            const float innerBaseW = std::isnan(fw) ? kNaN : fw - pb.H();
            const float innerBaseH = std::isnan(fh) ? kNaN : fh - pb.V();
            const float limit = row ? innerMaxW : innerMaxH;
            const bool wrap = s.flexWrap == Wrap::Wrap && !std::isnan(limit);
            float lineMain = 0, lineCross = 0, totalMain = 0, totalCross = 0;
            bool lineEmpty = true;
            for (const auto& cp : e.children_) {
                Element& c = *cp;
                if (!InFlow(c)) continue;
                const Box m = Margins(c.shown_, innerBaseW);
                float main, cross;
                // A flex basis replaces the measured main size, but the child is still measured
                // for its cross size.
                const float basis = c.shown_.flexBasis.Resolve(row ? innerBaseW : innerBaseH);
                if (row) {
                    const Size cs =
                        Measure(c, Sub(innerMaxW, m.H()), Sub(innerMaxH, m.V()), innerBaseW, innerBaseH);
                    main = (std::isnan(basis) ? cs.width : basis) + m.H();
                    cross = cs.height + m.V();
                } else {
                    // Height is unbounded in a column, so a child reports all the height it needs
                    // at this width.
                    const Size cs = Measure(c, Sub(innerMaxW, m.H()), kNaN, innerBaseW, innerBaseH);
                    main = (std::isnan(basis) ? cs.height : basis) + m.V();
                    cross = cs.width + m.H();
                }
                // The first item stays on its line even if it is too long, and 0.01 absorbs
                // rounding. With a limit of 100, items of 60, 50 and 30 make lines of 60 and 80:
                // the main size is the longest line, 80, and the cross size is the sum of the
                // lines. lineEmpty needs no reset, since the item that broke the line goes
                // straight onto the new one.
                if (wrap && !lineEmpty && lineMain + main > limit + 0.01f) {
                    totalMain = std::max(totalMain, lineMain);
                    totalCross += lineCross;
                    lineMain = lineCross = 0;
                }
                lineMain += main;
                lineCross = std::max(lineCross, cross);
                lineEmpty = false;
            }
            totalMain = std::max(totalMain, lineMain);
            totalCross += lineCross;
            cw = row ? totalMain : totalCross;
            ch = row ? totalCross : totalMain;
        }
        // Only an axis the style left open takes the content's size; a set one was clamped above.
        if (std::isnan(fw)) w = ClampW(s, cw + pb.H(), baseW);
        if (std::isnan(fh)) h = ClampH(s, ch + pb.V(), baseH);
    }
    // The two slots are overwritten in turn, so the two latest questions stay answered, such as
    // one for the main size and one for the cross size. The slot is filled after the children are
    // measured, when the result is known.
    auto& slot = e.measured_[e.measureNext_];
    e.measureNext_ ^= 1;
    slot.pass = pass_;
    std::memcpy(slot.key, key, sizeof(key));
    slot.width = w;
    slot.height = h;
    return {w, h};
}

// One flow child while its parent is arranged. hyp is the size before growing or shrinking;
// crossFixed marks a cross size set by the style, which stretching must leave alone.
struct LayoutEngine::Item {
    Element* e;
    Box m;
    float hyp, main, cross;  // hypothetical and final main size, cross size
    Align align;
    bool crossFixed;
};

// Needs e.layout_ to be set already, by Run or by the parent's own Arrange. It sets the children's
// rectangles and leaves e's alone.
void LayoutEngine::Arrange(Element& e) {
    const ComputedStyle& s = e.shown_;
    const float parentInnerW = e.parent_ ? e.parent_->layout_.width : e.layout_.width;
    const Box pb = PadBorder(s, parentInnerW);
    Axes axes{pb.l,
              pb.t,
              std::max(0.f, e.layout_.width - pb.H()),
              std::max(0.f, e.layout_.height - pb.V()),
              IsRow(s.flexDirection),
              IsReverse(s.flexDirection),
              0,
              0};
    axes.main = axes.row ? axes.width : axes.height;
    axes.cross = axes.row ? axes.height : axes.width;

    // The order matters: lines are broken on hypothetical sizes, cross sizes are measured at the
    // final main sizes, and placing needs both. Spans point into items, so it must not grow from
    // here on.
    std::vector<Item> items = FlowItems(e, axes);
    const bool singleLine = s.flexWrap == Wrap::NoWrap;
    float crossStart = 0;
    for (auto [begin, end] : BreakLines(items, s.flexWrap == Wrap::Wrap, axes)) {
        const std::span<Item> line(items.data() + begin, end - begin);
        GrowAndShrink(line, axes);
        const float lineCross = CrossSizes(line, axes, singleLine);
        PlaceLine(line, s.justifyContent, axes, lineCross, crossStart);
        // Lines stack along the cross axis: after a line of 40, the next starts at 40.
        crossStart += lineCross;
    }
    for (const auto& it : items)
        Arrange(*it.e);
    ArrangeAbsolute(e);
}

// The children in the flow, each with its margins, alignment and hypothetical main size (its basis,
// clamped); children not displayed get an empty rectangle.
std::vector<LayoutEngine::Item> LayoutEngine::FlowItems(Element& e, const Axes& axes) {
    const ComputedStyle& s = e.shown_;
    const bool row = axes.row;
    const float innerW = axes.width, innerH = axes.height;
    std::vector<Item> items;
    items.reserve(e.children_.size());
    for (const auto& cp : e.children_) {
        Element& c = *cp;
        // Clearing the rectangle keeps an element that was just hidden from holding on to its old
        // one. Absolute children are skipped here and placed by ArrangeAbsolute.
        if (c.shown_.display == Display::None) {
            c.layout_ = {0, 0, 0, 0};
            continue;
        }
        if (c.shown_.position == Position::Absolute) continue;
        const ComputedStyle& cs = c.shown_;
        Item it{&c,   Margins(cs, innerW), 0, 0, 0, cs.alignSelf == Align::Auto ? s.alignItems : cs.alignSelf,
                false};
        if (it.align == Align::Auto) it.align = Align::Stretch;
        // The main size comes from the flex basis, then from width or height, and only then from
        // measuring the content.
        float basis = cs.flexBasis.Resolve(axes.main);
        if (std::isnan(basis)) basis = row ? cs.width.Resolve(innerW) : cs.height.Resolve(innerH);
        if (std::isnan(basis)) {
            if (row) {
                basis = Measure(c, Sub(innerW, it.m.H()), Sub(innerH, it.m.V()), innerW, innerH).width;
            } else {
                // A column child's height depends on its width, so it is measured at its own width
                // if set, otherwise at the width its margins leave.
                float crossAvail = cs.width.Resolve(innerW);
                if (std::isnan(crossAvail)) crossAvail = Sub(innerW, it.m.H());
                basis = Measure(c, crossAvail, kNaN, innerW, innerH).height;
            }
        }
        it.hyp = row ? ClampW(cs, basis, innerW) : ClampH(cs, basis, innerH);
        items.push_back(it);
    }
    return items;
}

// [begin, end) of each line: one line unless wrapping, when an item that would overflow starts the next.
std::vector<LayoutEngine::Line> LayoutEngine::BreakLines(const std::vector<Item>& items, bool wrap,
                                                         const Axes& axes) {
    std::vector<Line> lines;
    std::size_t start = 0;
    float used = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float outer = items[i].hyp + (axes.row ? items[i].m.H() : items[i].m.V());
        // The test i > start prevents an empty line when a single item is longer than the
        // container. In 100, outer sizes of 60, 50 and 30 give [0, 1) and [1, 3). No items give no
        // lines.
        if (wrap && i > start && used + outer > axes.main + 0.01f) {
            lines.push_back({start, i});
            start = i;
            used = 0;
        }
        used += outer;
    }
    if (start < items.size()) lines.push_back({start, items.size()});
    return lines;
}

// Free space shared by flex-grow, overflow taken back by flex-shrink weighted by size; then clamped.
void LayoutEngine::GrowAndShrink(std::span<Item> line, const Axes& axes) {
    const bool row = axes.row;
    float used = 0, grow = 0, shrink = 0;
    for (const Item& it : line) {
        const auto& cs = it.e->shown_;
        used += it.hyp + (row ? it.m.H() : it.m.V());
        grow += cs.flexGrow;
        // Weighting by size makes large items give up more. Sizes of 200 and 100 in 200, both with
        // shrink 1, are 100 over and lose about 66.7 and 33.3.
        shrink += cs.flexShrink * it.hyp;
    }
    const float free = axes.main - used;
    for (Item& it : line) {
        const auto& cs = it.e->shown_;
        it.main = it.hyp;
        // With 300 for items of 100 and 50, 150 is free; grow factors of 1 and 2 add 50 and 100,
        // so both end at 150.
        if (free > 0 && grow > 0) it.main += free * cs.flexGrow / grow;
        if (free < 0 && shrink > 0) it.main += free * cs.flexShrink * it.hyp / shrink;
        it.main = row ? ClampW(cs, std::max(0.f, it.main), axes.width)
                      : ClampH(cs, std::max(0.f, it.main), axes.height);
    }
}

// Each item's cross size (fixed, or measured at its main size), then stretch; returns the line's cross
// size, the whole container's when there is a single line.
float LayoutEngine::CrossSizes(std::span<Item> line, const Axes& axes, bool singleLine) {
    const bool row = axes.row;
    const float innerW = axes.width, innerH = axes.height;
    float lineCross = 0;
    for (Item& it : line) {
        Element& c = *it.e;
        const auto& cs = c.shown_;
        float fixed = row ? cs.height.Resolve(innerH) : cs.width.Resolve(innerW);
        if (!std::isnan(fixed)) {
            it.cross = row ? ClampH(cs, fixed, innerH) : ClampW(cs, fixed, innerW);
            it.crossFixed = true;
        } else if (row) {
            // Measured at the width left after growing and shrinking, so wrapped text gets the
            // height it needs at that width.
            it.cross = Measure(c, it.main, Sub(innerH, it.m.V()), innerW, innerH).height;
        } else {
            it.cross = Measure(c, Sub(innerW, it.m.H()), kNaN, innerW, innerH).width;
        }
        lineCross = std::max(lineCross, it.cross + (row ? it.m.V() : it.m.H()));
    }
    // This depends on the wrap style, not on the number of lines: a wrapping container with one
    // line keeps the size of its largest item.
    if (singleLine) lineCross = axes.cross;
    // Stretching needs a second loop because the line's size is known only after every item has
    // been looked at. Minimum and maximum still apply.
    for (Item& it : line) {
        if (it.align == Align::Stretch && !it.crossFixed) {
            const auto& cs = it.e->shown_;
            const float avail = std::max(0.f, lineCross - (row ? it.m.V() : it.m.H()));
            it.cross = row ? ClampH(cs, avail, innerH) : ClampW(cs, avail, innerW);
        }
    }
    return lineCross;
}

// Main-axis positions by justify-content, cross-axis positions by alignment, then relative offsets.
void LayoutEngine::PlaceLine(std::span<Item> line, Justify justify, const Axes& axes, float lineCross,
                             float crossStart) {
    const bool row = axes.row;
    float total = 0;
    for (const Item& it : line)
        total += it.main + (row ? it.m.H() : it.m.V());
    // Worked out afresh because clamping can leave the line shorter or longer than the container.
    // It is negative on overflow: centring then spills over both ends, flex-end spills over the
    // start, and the three spacing modes fall back to the start.
    const float remaining = axes.main - total;
    const std::size_t n = line.size();
    float offset = 0, gap = 0;
    switch (justify) {
        case Justify::FlexStart:
            break;
        case Justify::Center:
            offset = remaining / 2;
            break;
        case Justify::FlexEnd:
            offset = remaining;
            break;
        // With 60 remaining and three items, space-between gives gaps of 30, space-around gaps of
        // 20 with 10 at each end, and space-evenly 15 everywhere.
        case Justify::SpaceBetween:
            if (remaining > 0 && n > 1) gap = remaining / static_cast<float>(n - 1);
            break;
        case Justify::SpaceAround:
            if (remaining > 0) gap = remaining / static_cast<float>(n), offset = gap / 2;
            break;
        case Justify::SpaceEvenly:
            if (remaining > 0) gap = remaining / static_cast<float>(n + 1), offset = gap;
            break;
    }
    float pos = offset;
    for (Item& it : line) {
        const float mStart = row ? it.m.l : it.m.t;
        const float mEnd = row ? it.m.r : it.m.b;
        float mainPos = pos + mStart;
        pos += mStart + it.main + mEnd + gap;
        // Reverse directions mirror the position within the container: in 100, an item of 30 at 0
        // moves to 70.
        if (axes.reverse) mainPos = axes.main - mainPos - it.main;
        const float cStart = row ? it.m.t : it.m.l;
        const float cEnd = row ? it.m.b : it.m.r;
        // Stretch and flex-start keep this position. Centring an item of 20 in a line of 50
        // without margins puts it at 15.
        float crossPos = cStart;
        if (it.align == Align::Center) crossPos = cStart + (lineCross - cStart - cEnd - it.cross) / 2;
        if (it.align == Align::FlexEnd) crossPos = lineCross - cEnd - it.cross;
        crossPos += crossStart;
        Rect r = row ? Rect{axes.x + mainPos, axes.y + crossPos, it.main, it.cross}
                     : Rect{axes.x + crossPos, axes.y + mainPos, it.cross, it.main};
        const auto& cs = it.e->shown_;
        // Relative offsets move only this item, since pos has already advanced. Left wins over
        // right and top over bottom when both are set.
        const float left = cs.left.Resolve(axes.width), right = cs.right.Resolve(axes.width);
        const float top = cs.top.Resolve(axes.height), bottom = cs.bottom.Resolve(axes.height);
        if (!std::isnan(left))
            r.x += left;
        else if (!std::isnan(right))
            r.x -= right;
        if (!std::isnan(top))
            r.y += top;
        else if (!std::isnan(bottom))
            r.y -= bottom;
        it.e->layout_ = r;
    }
}

// Absolutely positioned children, against the padding box, each arranged in turn.
void LayoutEngine::ArrangeAbsolute(Element& e) {
    const ComputedStyle& s = e.shown_;
    const float parentInnerW = e.parent_ ? e.parent_->layout_.width : e.layout_.width;
    const Box pb = PadBorder(s, parentInnerW);
    const float innerX = pb.l, innerY = pb.t;
    // The base is the box inside the borders, with padding included, unlike the content box that
    // flow children use.
    const float cw = std::max(0.f, e.layout_.width - s.border[1] - s.border[3]);
    const float ch = std::max(0.f, e.layout_.height - s.border[0] - s.border[2]);
    for (const auto& cp : e.children_) {
        Element& c = *cp;
        const ComputedStyle& cs = c.shown_;
        if (cs.display == Display::None || cs.position != Position::Absolute) continue;
        const Box m = Margins(cs, cw);
        const float l = cs.left.Resolve(cw), r = cs.right.Resolve(cw);
        const float t = cs.top.Resolve(ch), b = cs.bottom.Resolve(ch);
        float w = cs.width.Resolve(cw);
        // Opposite offsets without a width stretch the child between them: in 200, left 10 and
        // right 30 leave 160.
        if (std::isnan(w) && !std::isnan(l) && !std::isnan(r)) w = std::max(0.f, cw - l - r - m.H());
        float h = cs.height.Resolve(ch);
        if (std::isnan(h) && !std::isnan(t) && !std::isnan(b)) h = std::max(0.f, ch - t - b - m.V());
        // Width is settled and clamped before height, because the height of wrapped content is
        // measured at the final width.
        if (std::isnan(w)) w = Measure(c, Sub(cw, m.H()), kNaN, cw, ch).width;
        w = ClampW(cs, w, cw);
        if (std::isnan(h)) h = Measure(c, w, Sub(ch, m.V()), cw, ch).height;
        h = ClampH(cs, h, ch);
        // Left wins over right; with neither, the child sits at the content corner, inside the
        // padding. For a 200 wide parent with borders of 2, right 10 and width 50 give 2 + 196 -
        // 10 - 50 = 138.
        const float x = !std::isnan(l)   ? s.border[3] + l + m.l
                        : !std::isnan(r) ? s.border[3] + cw - r - m.r - w
                                         : innerX + m.l;
        const float y = !std::isnan(t)   ? s.border[0] + t + m.t
                        : !std::isnan(b) ? s.border[0] + ch - b - m.b - h
                                         : innerY + m.t;
        c.layout_ = {x, y, w, h};
        // Arrange recurses only into flow items, so absolute children must be arranged here, once
        // their rectangle is set.
        Arrange(c);
    }
    (void)panel_;
}

}  // namespace engine::ui
