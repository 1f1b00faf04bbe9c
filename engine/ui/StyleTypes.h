/*
 * Value types that style properties are made of: lengths with a unit, image references, transforms
 * and the keyword enums. The parser fills them in, StyleValue carries them, and the kinds in
 * StyleKinds.h move them in and out of the computed style. They are plain values compared by
 * content, except that a decoded image is compared by identity. A Length keeps its unit until
 * Resolve is given the base it is measured against.
 */
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

namespace engine::ui {

// A default Length is 0px, not auto. Equality includes the unit, so 0px and 0% differ.
struct Length {
    enum class Unit : std::uint8_t { Px, Percent, Auto };
    float value = 0;
    Unit unit = Unit::Px;

    static constexpr Length Px(float v) { return {v, Unit::Px}; }
    static constexpr Length Percent(float v) { return {v, Unit::Percent}; }
    static constexpr Length Auto() { return {0, Unit::Auto}; }
    bool IsAuto() const { return unit == Unit::Auto; }
    // NaN when the length depends on an unknown base or is auto.
    float Resolve(float base) const {
        switch (unit) {
            case Unit::Px:
                return value;
            case Unit::Percent:
                // 50% of 200 gives 100. Pixels never look at the base, so they resolve even when
                // it is NaN.
                return std::isnan(base) ? NAN : base * value / 100.f;
            case Unit::Auto:
                break;
        }
        return NAN;
    }
    bool operator==(const Length&) const = default;
};

// An image by resource path ("Sprite/UI/Icons/Money", read as .png) or a decoded image,
// optionally a sub-rectangle of it (a sprite of a sheet).
struct ImageRef {
    std::string path;
    std::optional<SDL_Rect> rect;
    std::shared_ptr<engine::Image> image;

    // A sprite without an image gives an empty path but still keeps its rectangle.
    static ImageRef FromSprite(const engine::Sprite& sprite) {
        ImageRef r;
        r.image = sprite.image;
        if (sprite.image) r.path = sprite.image->Name();
        r.rect = sprite.rect;
        return r;
    }
    bool Empty() const { return path.empty() && !image; }
    // Two references with the same path differ if they hold different image objects, or if only
    // one holds any. The rectangle is compared field by field because SDL_Rect has no operator==.
    bool operator==(const ImageRef& o) const {
        if (path != o.path || image != o.image || rect.has_value() != o.rect.has_value()) return false;
        return !rect ||
               (rect->x == o.rect->x && rect->y == o.rect->y && rect->w == o.rect->w && rect->h == o.rect->h);
    }
};

struct Translate {
    Length x = Length::Px(0), y = Length::Px(0);
    bool operator==(const Translate&) const = default;
};

struct Scale {
    float x = 1, y = 1;
    bool operator==(const Scale&) const = default;
};

// KeywordKind carries these enums as int and casts back. An enumerator can be written in CSS only
// if StyleValues.cpp lists a keyword for it.
enum class FlexDirection : std::uint8_t { Column, ColumnReverse, Row, RowReverse };
enum class Wrap : std::uint8_t { NoWrap, Wrap };
enum class Justify : std::uint8_t { FlexStart, Center, FlexEnd, SpaceBetween, SpaceAround, SpaceEvenly };
enum class Align : std::uint8_t { Auto, FlexStart, Center, FlexEnd, Stretch };
enum class Position : std::uint8_t { Relative, Absolute };
enum class Display : std::uint8_t { Flex, None };
enum class Visibility : std::uint8_t { Visible, Hidden };
enum class Overflow : std::uint8_t { Visible, Hidden };
enum class FontStyle : std::uint8_t { Normal, Bold, Italic, BoldItalic };
enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };
enum class WhiteSpace : std::uint8_t { Normal, NoWrap };
enum class PickingMode : std::uint8_t { Position, Ignore };
enum class BackgroundSize : std::uint8_t { Stretch, Contain, Cover };

// Transition lists hold these as int. Ease comes into play when a transition names no easing.
enum class Easing : std::uint8_t {
    Ease,
    Linear,
    EaseIn,
    EaseOut,
    EaseInOut,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInBounce,
    EaseOutBounce,
    EaseInElastic,
    EaseOutElastic,
};
float ApplyEasing(Easing easing, float t);
// Empty for an unknown name, which the transition shorthand uses to tell easings from other words.
std::optional<Easing> EasingFromName(std::string_view name);

}  // namespace engine::ui
