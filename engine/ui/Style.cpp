/*
 * Reads, writes, inherits, compares and animates style values. The property list in Style.h is
 * expanded here several times, each time with a macro that picks the columns it needs, so one new
 * row there reaches the name table, the getter, the setter, inheritance and the layout check
 * together. For an animation, FindTransition gives the timing of a property, ApplyEasing turns
 * linear progress into eased progress, and LerpStyleValue mixes two values of the kind
 * GetStyleValue returns.
 */
#include "engine/ui/Style.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/core/Ease.h"
#include "engine/ui/StyleKinds.h"

namespace engine::ui {
namespace {

struct PropertyInfo {
    std::string_view name;
    bool animatable;
    bool layout;
};

// Rows come from the same list as the Property enum, so a property's number is its index here;
// Count has no row and must not be passed to Info.
constexpr PropertyInfo kInfo[] = {
#define TOLVANE_STYLE_INFO(id, css, field, Kind, inherited, animatable, layout) {css, animatable, layout},
    TOLVANE_STYLE_PROPERTIES(TOLVANE_STYLE_INFO)
#undef TOLVANE_STYLE_INFO
};
static_assert(std::size(kInfo) == kPropertyCount);

const PropertyInfo& Info(Property p) {
    return kInfo[static_cast<int>(p)];
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

std::optional<Property> PropertyFromName(std::string_view name) {
    for (int i = 0; i < kPropertyCount; ++i)
        if (kInfo[i].name == name) return static_cast<Property>(i);
    return std::nullopt;
}

std::string_view PropertyName(Property p) {
    return Info(p).name;
}
bool IsAnimatable(Property p) {
    return Info(p).animatable;
}
bool AffectsLayout(Property p) {
    return Info(p).layout;
}

StyleValue GetStyleValue(const ComputedStyle& s, Property p) {
    switch (p) {
#define TOLVANE_STYLE_GET(id, css, field, Kind, inherited, animatable, layout) \
    case Property::id:                                                         \
        return kinds::Kind::Get(s.field);
        TOLVANE_STYLE_PROPERTIES(TOLVANE_STYLE_GET)
#undef TOLVANE_STYLE_GET
        case Property::Count:
            break;
    }
    // Count is no property; it reads as a float 0 rather than falling off the end of the function.
    return 0.f;
}

void SetStyleValue(ComputedStyle& s, Property p, const StyleValue& v, float parentFontSize) {
    switch (p) {
#define TOLVANE_STYLE_SET(id, css, field, Kind, inherited, animatable, layout) \
    case Property::id:                                                         \
        kinds::Kind::Set(s.field, v, parentFontSize);                          \
        break;
        TOLVANE_STYLE_PROPERTIES(TOLVANE_STYLE_SET)
#undef TOLVANE_STYLE_SET
        case Property::Count:
            break;
    }
}

void InheritStyle(ComputedStyle& s, const ComputedStyle& parent) {
// The flag is a literal from the row, so rows that aren't inherited produce no assignment.
#define TOLVANE_STYLE_INHERIT(id, css, field, Kind, inherited, animatable, layout) \
    if constexpr (inherited) s.field = parent.field;
    TOLVANE_STYLE_PROPERTIES(TOLVANE_STYLE_INHERIT)
#undef TOLVANE_STYLE_INHERIT
}

bool SameLayout(const ComputedStyle& a, const ComputedStyle& b) {
// Stops at the first layout row whose fields differ: a new opacity is ignored, a new font-size
// gives false.
#define TOLVANE_STYLE_SAME(id, css, field, Kind, inherited, animatable, layout) \
    if constexpr (layout)                                                       \
        if (!(a.field == b.field)) return false;
    TOLVANE_STYLE_PROPERTIES(TOLVANE_STYLE_SAME)
#undef TOLVANE_STYLE_SAME
    return true;
}

// out is written just on success. t isn't clamped, so an easing that overshoots extrapolates: 10px
// to 30px at 1.1 gives 32px.
bool LerpStyleValue(const StyleValue& a, const StyleValue& b, float t, StyleValue& out) {
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) {
        out = Lerp(*fa, std::get<float>(b), t);
        return true;
    }
    if (auto* la = std::get_if<Length>(&a)) {
        const auto& lb = std::get<Length>(b);
        // Pixels and percent can't be mixed here, as the size a percentage refers to isn't known;
        // Auto has no number to start from.
        if (la->unit != lb.unit || la->IsAuto()) return false;
        out = Length{Lerp(la->value, lb.value, t), la->unit};
        return true;
    }
    if (auto* ca = std::get_if<Color>(&a)) {
        const auto& cb = std::get<Color>(b);
        out = Color{Lerp(ca->r, cb.r, t), Lerp(ca->g, cb.g, t), Lerp(ca->b, cb.b, t), Lerp(ca->a, cb.a, t)};
        return true;
    }
    if (auto* ta = std::get_if<Translate>(&a)) {
        const auto& tb = std::get<Translate>(b);
        if (ta->x.unit != tb.x.unit || ta->y.unit != tb.y.unit) return false;
        out = Translate{{Lerp(ta->x.value, tb.x.value, t), ta->x.unit},
                        {Lerp(ta->y.value, tb.y.value, t), ta->y.unit}};
        return true;
    }
    if (auto* sa = std::get_if<Scale>(&a)) {
        const auto& sb = std::get<Scale>(b);
        out = Scale{Lerp(sa->x, sb.x, t), Lerp(sa->y, sb.y, t)};
        return true;
    }
    // Ints, images and lists have no in-between values.
    return false;
}

std::optional<TransitionSpec> FindTransition(const ComputedStyle& s, Property p) {
    const auto& props = s.transitionProperty;
    const int want = static_cast<int>(p);
    // The last entry naming the property wins, as in CSS; lists shorter than the property
    // list repeat.
    for (int i = static_cast<int>(props.size()) - 1; i >= 0; --i) {
        if (props[i] != want && props[i] != kAllProperties) continue;
        // With three properties and durations {0.2, 0.5}, entry 2 takes index 2 % 2 = 0, so 0.2.
        // The empty check also keeps the modulo from dividing by zero.
        auto pick = [i](const auto& list, auto fallback) {
            return list.empty() ? fallback : list[static_cast<std::size_t>(i) % list.size()];
        };
        TransitionSpec spec;
        spec.duration = pick(s.transitionDuration, 0.f);
        spec.delay = pick(s.transitionDelay, 0.f);
        spec.easing = static_cast<Easing>(pick(s.transitionTiming, static_cast<int>(Easing::Ease)));
        // The match nearest the end is final: with no positive time it yields no transition, even
        // if an earlier entry has one. A delay alone still counts.
        if (spec.duration <= 0 && spec.delay <= 0) return std::nullopt;
        return spec;
    }
    return std::nullopt;
}

namespace {

// CSS cubic-bezier(x1, y1, x2, y2) solved for y at x by Newton steps with a bisection fallback.
float CubicBezier(float x1, float y1, float x2, float y2, float x) {
    auto bx = [&](float t) { return 3 * (1 - t) * (1 - t) * t * x1 + 3 * (1 - t) * t * t * x2 + t * t * t; };
    auto by = [&](float t) { return 3 * (1 - t) * (1 - t) * t * y1 + 3 * (1 - t) * t * t * y2 + t * t * t; };
    // Halves the bracket [lo, hi] around the wanted t, starting from t = x. For ease-in at x =
    // 0.5, bx(0.5) is 0.6575, too far, so hi becomes 0.5 and t 0.25. This needs bx to rise
    // throughout, which x1 and x2 within 0 to 1 ensure.
    float lo = 0, hi = 1, t = x;
    for (int i = 0; i < 20; ++i) {
        const float v = bx(t);
        if (std::fabs(v - x) < 1e-5f) break;
        if (v < x)
            lo = t;
        else
            hi = t;
        t = (lo + hi) / 2;
    }
    return by(t);
}

}  // namespace

namespace {

// One row per CSS timing name, in the order of Easing: CSS's cubic-bezier presets stay here, every other
// name is a curve of the engine's one easing table.
struct Bezier {
    float x1, y1, x2, y2;
};
// The row index is the Easing value. The size check below catches a missing row but not two
// swapped ones, which would silently exchange curves.
struct EasingRow {
    std::string_view name;
    std::variant<Bezier, engine::Ease> curve;
};
// clang-format off
constexpr EasingRow kEasings[] = {
    {"ease", Bezier{0.25f, 0.1f, 0.25f, 1.f}},
    {"linear", engine::Ease::Linear},
    {"ease-in", Bezier{0.42f, 0.f, 1.f, 1.f}},
    {"ease-out", Bezier{0.f, 0.f, 0.58f, 1.f}},
    {"ease-in-out", Bezier{0.42f, 0.f, 0.58f, 1.f}},
    {"ease-in-sine", engine::Ease::InSine},
    {"ease-out-sine", engine::Ease::OutSine},
    {"ease-in-out-sine", engine::Ease::InOutSine},
    {"ease-in-cubic", engine::Ease::InCubic},
    {"ease-out-cubic", engine::Ease::OutCubic},
    {"ease-in-out-cubic", engine::Ease::InOutCubic},
    {"ease-in-back", engine::Ease::InBack},
    {"ease-out-back", engine::Ease::OutBack},
    {"ease-in-out-back", engine::Ease::InOutBack},
    {"ease-in-bounce", engine::Ease::InBounce},
    {"ease-out-bounce", engine::Ease::OutBounce},
    {"ease-in-elastic", engine::Ease::InElastic},
    {"ease-out-elastic", engine::Ease::OutElastic},
};
// clang-format on
static_assert(std::size(kEasings) == static_cast<std::size_t>(Easing::EaseOutElastic) + 1);

}  // namespace

float ApplyEasing(Easing easing, float t) {
    // Progress is clamped but the result isn't, so back and elastic curves can still leave 0 to 1.
    t = std::clamp(t, 0.f, 1.f);
    const auto& curve = kEasings[static_cast<std::size_t>(easing)].curve;
    if (const auto* b = std::get_if<Bezier>(&curve)) return CubicBezier(b->x1, b->y1, b->x2, b->y2, t);
    return engine::ApplyEase(std::get<engine::Ease>(curve), t);
}

std::optional<Easing> EasingFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kEasings); ++i)
        if (kEasings[i].name == name) return static_cast<Easing>(i);
    return std::nullopt;
}

}  // namespace engine::ui
