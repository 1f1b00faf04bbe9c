#include "engine/ui/LayoutEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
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

bool Same(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0 || a == b;
}

float R0(const Length& l, float base) {
    const float v = l.Resolve(base);
    return std::isnan(v) ? 0.f : v;
}

float Sub(float a, float b) {
    return std::isnan(a) ? a : std::max(0.f, a - b);
}

struct Box {
    float l = 0, t = 0, r = 0, b = 0;
    float H() const { return l + r; }
    float V() const { return t + b; }
};

Box PadBorder(const ComputedStyle& s, float baseW) {
    return {R0(s.padding[3], baseW) + s.border[3], R0(s.padding[0], baseW) + s.border[0],
            R0(s.padding[1], baseW) + s.border[1], R0(s.padding[2], baseW) + s.border[2]};
}

Box Margins(const ComputedStyle& s, float baseW) {
    return {R0(s.margin[3], baseW), R0(s.margin[0], baseW), R0(s.margin[1], baseW), R0(s.margin[2], baseW)};
}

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

LayoutEngine::LayoutEngine(Panel& panel) : panel_(panel), pass_(++PassCounter()) {}

void LayoutEngine::Run(Element& root, float width, float height) {
    root.layout_ = {0, 0, width, height};
    Arrange(root);
}

LayoutEngine::Size LayoutEngine::Measure(Element& e, float maxW, float maxH, float baseW, float baseH) {
    const ComputedStyle& s = e.shown_;
    if (s.display == Display::None) return {0, 0};
    const float key[4] = {maxW, maxH, baseW, baseH};
    for (const auto& m : e.measured_) {
        if (m.pass == pass_ && Same(m.key[0], key[0]) && Same(m.key[1], key[1]) && Same(m.key[2], key[2]) &&
            Same(m.key[3], key[3]))
            return {m.width, m.height};
    }

    const Box pb = PadBorder(s, baseW);
    float fw = s.width.Resolve(baseW), fh = s.height.Resolve(baseH);
    if (!std::isnan(fw)) fw = ClampW(s, fw, baseW);
    if (!std::isnan(fh)) fh = ClampH(s, fh, baseH);
    float w = fw, h = fh;
    if (std::isnan(fw) || std::isnan(fh)) {
        float innerMaxW = !std::isnan(fw) ? fw - pb.H() : Sub(maxW, pb.H());
        const float maxWStyle = s.maxWidth.Resolve(baseW);
        if (!std::isnan(maxWStyle))
            innerMaxW = std::isnan(innerMaxW) ? maxWStyle - pb.H() : std::min(innerMaxW, maxWStyle - pb.H());
        const float innerMaxH = !std::isnan(fh) ? fh - pb.V() : Sub(maxH, pb.V());
        float cw = 0, ch = 0;
        if (!e.MeasureContent(innerMaxW, innerMaxH, cw, ch)) {
            const bool row = IsRow(s.flexDirection);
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
                const float basis = c.shown_.flexBasis.Resolve(row ? innerBaseW : innerBaseH);
                if (row) {
                    const Size cs =
                        Measure(c, Sub(innerMaxW, m.H()), Sub(innerMaxH, m.V()), innerBaseW, innerBaseH);
                    main = (std::isnan(basis) ? cs.width : basis) + m.H();
                    cross = cs.height + m.V();
                } else {
                    const Size cs = Measure(c, Sub(innerMaxW, m.H()), kNaN, innerBaseW, innerBaseH);
                    main = (std::isnan(basis) ? cs.height : basis) + m.V();
                    cross = cs.width + m.H();
                }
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
        if (std::isnan(fw)) w = ClampW(s, cw + pb.H(), baseW);
        if (std::isnan(fh)) h = ClampH(s, ch + pb.V(), baseH);
    }
    auto& slot = e.measured_[e.measureNext_];
    e.measureNext_ ^= 1;
    slot.pass = pass_;
    std::memcpy(slot.key, key, sizeof(key));
    slot.width = w;
    slot.height = h;
    return {w, h};
}

void LayoutEngine::Arrange(Element& e) {
    const ComputedStyle& s = e.shown_;
    const float parentInnerW = e.parent_ ? e.parent_->layout_.width : e.layout_.width;
    const Box pb = PadBorder(s, parentInnerW);
    const float innerX = pb.l, innerY = pb.t;
    const float innerW = std::max(0.f, e.layout_.width - pb.H());
    const float innerH = std::max(0.f, e.layout_.height - pb.V());
    const bool row = IsRow(s.flexDirection);
    const bool reverse = IsReverse(s.flexDirection);
    const float mainSize = row ? innerW : innerH;
    const float crossSize = row ? innerH : innerW;

    struct Item {
        Element* e;
        Box m;
        float hyp, main, cross;
        Align align;
        bool crossFixed;
    };
    std::vector<Item> items;
    items.reserve(e.children_.size());
    for (const auto& cp : e.children_) {
        Element& c = *cp;
        if (c.shown_.display == Display::None) {
            c.layout_ = {0, 0, 0, 0};
            continue;
        }
        if (c.shown_.position == Position::Absolute) continue;
        const ComputedStyle& cs = c.shown_;
        Item it{&c,   Margins(cs, innerW), 0, 0, 0, cs.alignSelf == Align::Auto ? s.alignItems : cs.alignSelf,
                false};
        if (it.align == Align::Auto) it.align = Align::Stretch;
        float basis = cs.flexBasis.Resolve(mainSize);
        if (std::isnan(basis)) basis = row ? cs.width.Resolve(innerW) : cs.height.Resolve(innerH);
        if (std::isnan(basis)) {
            if (row) {
                basis = Measure(c, Sub(innerW, it.m.H()), Sub(innerH, it.m.V()), innerW, innerH).width;
            } else {
                float crossAvail = cs.width.Resolve(innerW);
                if (std::isnan(crossAvail)) crossAvail = Sub(innerW, it.m.H());
                basis = Measure(c, crossAvail, kNaN, innerW, innerH).height;
            }
        }
        it.hyp = row ? ClampW(cs, basis, innerW) : ClampH(cs, basis, innerH);
        items.push_back(it);
    }

    // Break into lines.
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    {
        std::size_t start = 0;
        float used = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const float outer = items[i].hyp + (row ? items[i].m.H() : items[i].m.V());
            if (s.flexWrap == Wrap::Wrap && i > start && used + outer > mainSize + 0.01f) {
                lines.push_back({start, i});
                start = i;
                used = 0;
            }
            used += outer;
        }
        if (start < items.size()) lines.push_back({start, items.size()});
    }
    const bool single = s.flexWrap == Wrap::NoWrap;

    float crossCursor = 0;
    for (auto [begin, end] : lines) {
        float used = 0, grow = 0, shrink = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const auto& cs = items[i].e->shown_;
            used += items[i].hyp + (row ? items[i].m.H() : items[i].m.V());
            grow += cs.flexGrow;
            shrink += cs.flexShrink * items[i].hyp;
        }
        const float free = mainSize - used;
        for (std::size_t i = begin; i < end; ++i) {
            Item& it = items[i];
            const auto& cs = it.e->shown_;
            it.main = it.hyp;
            if (free > 0 && grow > 0) it.main += free * cs.flexGrow / grow;
            if (free < 0 && shrink > 0) it.main += free * cs.flexShrink * it.hyp / shrink;
            it.main =
                row ? ClampW(cs, std::max(0.f, it.main), innerW) : ClampH(cs, std::max(0.f, it.main), innerH);
        }
        // Cross sizes.
        float lineCross = 0;
        for (std::size_t i = begin; i < end; ++i) {
            Item& it = items[i];
            Element& c = *it.e;
            const auto& cs = c.shown_;
            float fixed = row ? cs.height.Resolve(innerH) : cs.width.Resolve(innerW);
            if (!std::isnan(fixed)) {
                it.cross = row ? ClampH(cs, fixed, innerH) : ClampW(cs, fixed, innerW);
                it.crossFixed = true;
            } else if (row) {
                it.cross = Measure(c, it.main, Sub(innerH, it.m.V()), innerW, innerH).height;
            } else {
                it.cross = Measure(c, Sub(innerW, it.m.H()), kNaN, innerW, innerH).width;
            }
            lineCross = std::max(lineCross, it.cross + (row ? it.m.V() : it.m.H()));
        }
        if (single) lineCross = crossSize;
        for (std::size_t i = begin; i < end; ++i) {
            Item& it = items[i];
            if (it.align == Align::Stretch && !it.crossFixed) {
                const auto& cs = it.e->shown_;
                const float avail = std::max(0.f, lineCross - (row ? it.m.V() : it.m.H()));
                it.cross = row ? ClampH(cs, avail, innerH) : ClampW(cs, avail, innerW);
            }
        }

        // Main-axis placement.
        float total = 0;
        for (std::size_t i = begin; i < end; ++i)
            total += items[i].main + (row ? items[i].m.H() : items[i].m.V());
        const float remaining = mainSize - total;
        const std::size_t n = end - begin;
        float offset = 0, gap = 0;
        switch (s.justifyContent) {
            case Justify::FlexStart:
                break;
            case Justify::Center:
                offset = remaining / 2;
                break;
            case Justify::FlexEnd:
                offset = remaining;
                break;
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
        for (std::size_t i = begin; i < end; ++i) {
            Item& it = items[i];
            const float mStart = row ? it.m.l : it.m.t;
            const float mEnd = row ? it.m.r : it.m.b;
            float mainPos = pos + mStart;
            pos += mStart + it.main + mEnd + gap;
            if (reverse) mainPos = mainSize - mainPos - it.main;
            const float cStart = row ? it.m.t : it.m.l;
            const float cEnd = row ? it.m.b : it.m.r;
            float crossPos = cStart;
            if (it.align == Align::Center) crossPos = cStart + (lineCross - cStart - cEnd - it.cross) / 2;
            if (it.align == Align::FlexEnd) crossPos = lineCross - cEnd - it.cross;
            crossPos += crossCursor;
            Rect r = row ? Rect{innerX + mainPos, innerY + crossPos, it.main, it.cross}
                         : Rect{innerX + crossPos, innerY + mainPos, it.cross, it.main};
            const auto& cs = it.e->shown_;
            const float left = cs.left.Resolve(innerW), right = cs.right.Resolve(innerW);
            const float top = cs.top.Resolve(innerH), bottom = cs.bottom.Resolve(innerH);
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
        crossCursor += lineCross;
    }
    for (const auto& it : items)
        Arrange(*it.e);

    // Absolutely positioned children, against the padding box.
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
        if (std::isnan(w) && !std::isnan(l) && !std::isnan(r)) w = std::max(0.f, cw - l - r - m.H());
        float h = cs.height.Resolve(ch);
        if (std::isnan(h) && !std::isnan(t) && !std::isnan(b)) h = std::max(0.f, ch - t - b - m.V());
        if (std::isnan(w)) w = Measure(c, Sub(cw, m.H()), kNaN, cw, ch).width;
        w = ClampW(cs, w, cw);
        if (std::isnan(h)) h = Measure(c, w, Sub(ch, m.V()), cw, ch).height;
        h = ClampH(cs, h, ch);
        const float x = !std::isnan(l)   ? s.border[3] + l + m.l
                        : !std::isnan(r) ? s.border[3] + cw - r - m.r - w
                                         : innerX + m.l;
        const float y = !std::isnan(t)   ? s.border[0] + t + m.t
                        : !std::isnan(b) ? s.border[0] + ch - b - m.b - h
                                         : innerY + m.t;
        c.layout_ = {x, y, w, h};
        Arrange(c);
    }
    (void)panel_;
}

}  // namespace engine::ui
