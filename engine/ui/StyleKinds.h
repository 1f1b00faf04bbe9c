#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/ui/Style.h"

// How each kind of style value is parsed from CSS, stored in ComputedStyle and read back: the
// fourth column of TOLVANE_STYLE_PROPERTIES. Parse is defined with the value parser.
namespace engine::ui::kinds {

template <typename T>
T As(const StyleValue& v) {
    if (auto* p = std::get_if<T>(&v)) return *p;
    return T{};
}

// Plain numbers are taken as pixels where a length is expected.
inline Length AsLength(const StyleValue& v) {
    if (auto* l = std::get_if<Length>(&v)) return *l;
    if (auto* f = std::get_if<float>(&v)) return Length::Px(*f);
    return Length::Auto();
}

inline float AsFloat(const StyleValue& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* l = std::get_if<Length>(&v)) return l->value;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0;
}

// A value stored as it is read.
template <typename T>
struct Plain {
    static StyleValue Get(const T& field) { return field; }
    static void Set(T& field, const StyleValue& v, float) { field = As<T>(v); }
};

// px, % or auto.
struct LengthKind {
    static StyleValue Get(const Length& field) { return field; }
    static void Set(Length& field, const StyleValue& v, float) { field = AsLength(v); }
    static StyleValue Parse(std::string_view text);
};

// A float written in CSS as a plain number.
struct NumberKind {
    static StyleValue Get(float field) { return field; }
    static void Set(float& field, const StyleValue& v, float) { field = AsFloat(v); }
    static StyleValue Parse(std::string_view text);
};

// A float between 0 and 1.
struct FractionKind : NumberKind {
    static void Set(float& field, const StyleValue& v, float) { field = std::clamp(AsFloat(v), 0.f, 1.f); }
};

// A float written in pixels.
struct PixelKind : NumberKind {
    static StyleValue Parse(std::string_view text);
};

// Degrees, written in deg, rad, turn or grad.
struct AngleKind : NumberKind {
    static StyleValue Parse(std::string_view text);
};

// Pixels, or a percentage of the parent's font size.
struct FontSizeKind : NumberKind {
    static void Set(float& field, const StyleValue& v, float parentFontSize) {
        if (auto* l = std::get_if<Length>(&v); l && l->unit == Length::Unit::Percent)
            field = parentFontSize * l->value / 100.f;
        else
            field = AsFloat(v);
    }
    static StyleValue Parse(std::string_view text);
};

// One of an enum's CSS keywords, carried as int.
template <typename E>
struct KeywordKind {
    static StyleValue Get(E field) { return static_cast<int>(field); }
    static void Set(E& field, const StyleValue& v, float) { field = static_cast<E>(As<int>(v)); }
    static StyleValue Parse(std::string_view text);
};

// A bool written as a keyword: bold for font-weight, italic for font-style.
struct FlagKind {
    static StyleValue Get(bool field) { return field ? 1 : 0; }
    static void Set(bool& field, const StyleValue& v, float) { field = As<int>(v) != 0; }
};
struct WeightKind : FlagKind {
    static StyleValue Parse(std::string_view text);
};
struct SlantKind : FlagKind {
    static StyleValue Parse(std::string_view text);
};

struct ColorKind : Plain<engine::Color> {
    static StyleValue Parse(std::string_view text);
};
struct ImageKind : Plain<ImageRef> {
    static StyleValue Parse(std::string_view text);
};
struct TranslateKind : Plain<engine::ui::Translate> {
    static StyleValue Parse(std::string_view text);
};
struct ScaleKind : Plain<engine::ui::Scale> {
    static StyleValue Parse(std::string_view text);
};
// Property numbers, kAllProperties for "all".
struct PropertyListKind : Plain<std::vector<int>> {
    static StyleValue Parse(std::string_view text);
};
struct SecondsListKind : Plain<std::vector<float>> {
    static StyleValue Parse(std::string_view text);
};
// Easing numbers.
struct EasingListKind : Plain<std::vector<int>> {
    static StyleValue Parse(std::string_view text);
};

}  // namespace engine::ui::kinds
