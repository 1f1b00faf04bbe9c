#include "engine/ui/Style.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/core/Ease.h"

namespace engine::ui {
namespace {

struct PropertyInfo {
    std::string_view name;
    bool inherited;
    bool animatable;
    bool layout;
};

constexpr std::array<PropertyInfo, kPropertyCount> kInfo = {{
    {"width", false, true, true},
    {"height", false, true, true},
    {"min-width", false, true, true},
    {"min-height", false, true, true},
    {"max-width", false, true, true},
    {"max-height", false, true, true},
    {"flex-direction", false, false, true},
    {"flex-grow", false, true, true},
    {"flex-shrink", false, true, true},
    {"flex-basis", false, true, true},
    {"flex-wrap", false, false, true},
    {"justify-content", false, false, true},
    {"align-items", false, false, true},
    {"align-self", false, false, true},
    {"align-content", false, false, true},
    {"position", false, false, true},
    {"top", false, true, true},
    {"left", false, true, true},
    {"right", false, true, true},
    {"bottom", false, true, true},
    {"margin-top", false, true, true},
    {"margin-right", false, true, true},
    {"margin-bottom", false, true, true},
    {"margin-left", false, true, true},
    {"padding-top", false, true, true},
    {"padding-right", false, true, true},
    {"padding-bottom", false, true, true},
    {"padding-left", false, true, true},
    {"border-top-width", false, true, true},
    {"border-right-width", false, true, true},
    {"border-bottom-width", false, true, true},
    {"border-left-width", false, true, true},
    {"border-color", false, true, false},
    {"border-radius", false, true, false},
    {"background-color", false, true, false},
    {"background-image", false, false, false},
    {"background-tint", false, true, false},
    {"background-size", false, false, false},
    {"opacity", false, true, false},
    {"visibility", true, false, false},
    {"display", false, false, true},
    {"overflow", false, false, false},
    {"color", true, true, false},
    {"font-size", true, true, true},
    {"font-weight", true, false, true},
    {"font-style", true, false, true},
    {"text-align", true, false, false},
    {"vertical-align", true, false, false},
    {"white-space", true, false, true},
    {"text-outline-width", true, true, false},
    {"text-outline-color", true, true, false},
    {"translate", false, true, false},
    {"scale", false, true, false},
    {"rotate", false, true, false},
    {"transition-property", false, false, false},
    {"transition-duration", false, false, false},
    {"transition-timing-function", false, false, false},
    {"transition-delay", false, false, false},
}};

const PropertyInfo& Info(Property p) {
    return kInfo[static_cast<int>(p)];
}

template <typename E>
int I(E e) {
    return static_cast<int>(e);
}

template <typename T>
T As(const StyleValue& v, T fallback = {}) {
    if (auto* p = std::get_if<T>(&v)) return *p;
    return fallback;
}

// Enum values arrive as int; a few length properties also accept plain numbers.
Length AsLength(const StyleValue& v) {
    if (auto* l = std::get_if<Length>(&v)) return *l;
    if (auto* f = std::get_if<float>(&v)) return Length::Px(*f);
    return Length::Auto();
}

float AsFloat(const StyleValue& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* l = std::get_if<Length>(&v)) return l->value;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0;
}

template <typename E>
E AsEnum(const StyleValue& v) {
    return static_cast<E>(As<int>(v));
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
        case Property::Width:
            return s.width;
        case Property::Height:
            return s.height;
        case Property::MinWidth:
            return s.minWidth;
        case Property::MinHeight:
            return s.minHeight;
        case Property::MaxWidth:
            return s.maxWidth;
        case Property::MaxHeight:
            return s.maxHeight;
        case Property::FlexDirection:
            return I(s.flexDirection);
        case Property::FlexGrow:
            return s.flexGrow;
        case Property::FlexShrink:
            return s.flexShrink;
        case Property::FlexBasis:
            return s.flexBasis;
        case Property::FlexWrap:
            return I(s.flexWrap);
        case Property::JustifyContent:
            return I(s.justifyContent);
        case Property::AlignItems:
            return I(s.alignItems);
        case Property::AlignSelf:
            return I(s.alignSelf);
        case Property::AlignContent:
            return I(s.alignContent);
        case Property::Position:
            return I(s.position);
        case Property::Top:
            return s.top;
        case Property::Left:
            return s.left;
        case Property::Right:
            return s.right;
        case Property::Bottom:
            return s.bottom;
        case Property::MarginTop:
            return s.margin[0];
        case Property::MarginRight:
            return s.margin[1];
        case Property::MarginBottom:
            return s.margin[2];
        case Property::MarginLeft:
            return s.margin[3];
        case Property::PaddingTop:
            return s.padding[0];
        case Property::PaddingRight:
            return s.padding[1];
        case Property::PaddingBottom:
            return s.padding[2];
        case Property::PaddingLeft:
            return s.padding[3];
        case Property::BorderTopWidth:
            return s.border[0];
        case Property::BorderRightWidth:
            return s.border[1];
        case Property::BorderBottomWidth:
            return s.border[2];
        case Property::BorderLeftWidth:
            return s.border[3];
        case Property::BorderColor:
            return s.borderColor;
        case Property::BorderRadius:
            return s.borderRadius;
        case Property::BackgroundColor:
            return s.backgroundColor;
        case Property::BackgroundImage:
            return s.backgroundImage;
        case Property::BackgroundTint:
            return s.backgroundTint;
        case Property::BackgroundSize:
            return I(s.backgroundSize);
        case Property::Opacity:
            return s.opacity;
        case Property::Visibility:
            return I(s.visibility);
        case Property::Display:
            return I(s.display);
        case Property::Overflow:
            return I(s.overflow);
        case Property::Color:
            return s.color;
        case Property::FontSize:
            return s.fontSize;
        case Property::FontWeight:
            return s.bold ? 1 : 0;
        case Property::FontStyle:
            return s.italic ? 1 : 0;
        case Property::TextAlign:
            return I(s.textAlign);
        case Property::VerticalAlign:
            return I(s.verticalAlign);
        case Property::WhiteSpace:
            return I(s.whiteSpace);
        case Property::TextOutlineWidth:
            return s.textOutlineWidth;
        case Property::TextOutlineColor:
            return s.textOutlineColor;
        case Property::Translate:
            return s.translate;
        case Property::Scale:
            return s.scale;
        case Property::Rotate:
            return s.rotate;
        case Property::TransitionProperty:
            return s.transitionProperty;
        case Property::TransitionDuration:
            return s.transitionDuration;
        case Property::TransitionTiming:
            return s.transitionTiming;
        case Property::TransitionDelay:
            return s.transitionDelay;
        case Property::Count:
            break;
    }
    return 0.f;
}

void SetStyleValue(ComputedStyle& s, Property p, const StyleValue& v, float parentFontSize) {
    switch (p) {
        case Property::Width:
            s.width = AsLength(v);
            break;
        case Property::Height:
            s.height = AsLength(v);
            break;
        case Property::MinWidth:
            s.minWidth = AsLength(v);
            break;
        case Property::MinHeight:
            s.minHeight = AsLength(v);
            break;
        case Property::MaxWidth:
            s.maxWidth = AsLength(v);
            break;
        case Property::MaxHeight:
            s.maxHeight = AsLength(v);
            break;
        case Property::FlexDirection:
            s.flexDirection = AsEnum<FlexDirection>(v);
            break;
        case Property::FlexGrow:
            s.flexGrow = AsFloat(v);
            break;
        case Property::FlexShrink:
            s.flexShrink = AsFloat(v);
            break;
        case Property::FlexBasis:
            s.flexBasis = AsLength(v);
            break;
        case Property::FlexWrap:
            s.flexWrap = AsEnum<Wrap>(v);
            break;
        case Property::JustifyContent:
            s.justifyContent = AsEnum<Justify>(v);
            break;
        case Property::AlignItems:
            s.alignItems = AsEnum<Align>(v);
            break;
        case Property::AlignSelf:
            s.alignSelf = AsEnum<Align>(v);
            break;
        case Property::AlignContent:
            s.alignContent = AsEnum<Align>(v);
            break;
        case Property::Position:
            s.position = AsEnum<Position>(v);
            break;
        case Property::Top:
            s.top = AsLength(v);
            break;
        case Property::Left:
            s.left = AsLength(v);
            break;
        case Property::Right:
            s.right = AsLength(v);
            break;
        case Property::Bottom:
            s.bottom = AsLength(v);
            break;
        case Property::MarginTop:
            s.margin[0] = AsLength(v);
            break;
        case Property::MarginRight:
            s.margin[1] = AsLength(v);
            break;
        case Property::MarginBottom:
            s.margin[2] = AsLength(v);
            break;
        case Property::MarginLeft:
            s.margin[3] = AsLength(v);
            break;
        case Property::PaddingTop:
            s.padding[0] = AsLength(v);
            break;
        case Property::PaddingRight:
            s.padding[1] = AsLength(v);
            break;
        case Property::PaddingBottom:
            s.padding[2] = AsLength(v);
            break;
        case Property::PaddingLeft:
            s.padding[3] = AsLength(v);
            break;
        case Property::BorderTopWidth:
            s.border[0] = AsFloat(v);
            break;
        case Property::BorderRightWidth:
            s.border[1] = AsFloat(v);
            break;
        case Property::BorderBottomWidth:
            s.border[2] = AsFloat(v);
            break;
        case Property::BorderLeftWidth:
            s.border[3] = AsFloat(v);
            break;
        case Property::BorderColor:
            s.borderColor = As<Color>(v);
            break;
        case Property::BorderRadius:
            s.borderRadius = AsFloat(v);
            break;
        case Property::BackgroundColor:
            s.backgroundColor = As<Color>(v);
            break;
        case Property::BackgroundImage:
            s.backgroundImage = As<ImageRef>(v);
            break;
        case Property::BackgroundTint:
            s.backgroundTint = As<Color>(v, Color::White());
            break;
        case Property::BackgroundSize:
            s.backgroundSize = AsEnum<BackgroundSize>(v);
            break;
        case Property::Opacity:
            s.opacity = std::clamp(AsFloat(v), 0.f, 1.f);
            break;
        case Property::Visibility:
            s.visibility = AsEnum<Visibility>(v);
            break;
        case Property::Display:
            s.display = AsEnum<Display>(v);
            break;
        case Property::Overflow:
            s.overflow = AsEnum<Overflow>(v);
            break;
        case Property::Color:
            s.color = As<Color>(v);
            break;
        case Property::FontSize: {
            if (auto* l = std::get_if<Length>(&v); l && l->unit == Length::Unit::Percent)
                s.fontSize = parentFontSize * l->value / 100.f;
            else
                s.fontSize = AsFloat(v);
            break;
        }
        case Property::FontWeight:
            s.bold = As<int>(v) != 0;
            break;
        case Property::FontStyle:
            s.italic = As<int>(v) != 0;
            break;
        case Property::TextAlign:
            s.textAlign = AsEnum<TextAlign>(v);
            break;
        case Property::VerticalAlign:
            s.verticalAlign = AsEnum<VerticalAlign>(v);
            break;
        case Property::WhiteSpace:
            s.whiteSpace = AsEnum<WhiteSpace>(v);
            break;
        case Property::TextOutlineWidth:
            s.textOutlineWidth = AsFloat(v);
            break;
        case Property::TextOutlineColor:
            s.textOutlineColor = As<Color>(v);
            break;
        case Property::Translate:
            s.translate = As<Translate>(v);
            break;
        case Property::Scale:
            s.scale = As<Scale>(v, Scale{});
            break;
        case Property::Rotate:
            s.rotate = AsFloat(v);
            break;
        case Property::TransitionProperty:
            s.transitionProperty = As<std::vector<int>>(v);
            break;
        case Property::TransitionDuration:
            s.transitionDuration = As<std::vector<float>>(v);
            break;
        case Property::TransitionTiming:
            s.transitionTiming = As<std::vector<int>>(v);
            break;
        case Property::TransitionDelay:
            s.transitionDelay = As<std::vector<float>>(v);
            break;
        case Property::Count:
            break;
    }
}

bool LerpStyleValue(const StyleValue& a, const StyleValue& b, float t, StyleValue& out) {
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) {
        out = Lerp(*fa, std::get<float>(b), t);
        return true;
    }
    if (auto* la = std::get_if<Length>(&a)) {
        const auto& lb = std::get<Length>(b);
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
    return false;
}

std::optional<TransitionSpec> FindTransition(const ComputedStyle& s, Property p) {
    const auto& props = s.transitionProperty;
    const int want = static_cast<int>(p);
    // The last entry naming the property wins, as in CSS; lists shorter than the property
    // list repeat.
    for (int i = static_cast<int>(props.size()) - 1; i >= 0; --i) {
        if (props[i] != want && props[i] != kAllProperties) continue;
        auto pick = [i](const auto& list, auto fallback) {
            return list.empty() ? fallback : list[static_cast<std::size_t>(i) % list.size()];
        };
        TransitionSpec spec;
        spec.duration = pick(s.transitionDuration, 0.f);
        spec.delay = pick(s.transitionDelay, 0.f);
        spec.easing = static_cast<Easing>(pick(s.transitionTiming, static_cast<int>(Easing::Ease)));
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
