/*
 * Defines the style model: one table of properties, the enum and storage built around it, and the
 * functions that work on both. The table is a macro that takes another macro, X, and applies it to
 * each row, so code that must treat properties alike is generated from it. ComputedStyle isn't
 * generated: a new row needs a field there with a matching type, while a row's position sets its
 * Property number. Values move in and out of a style as StyleValue, through SetStyleValue and
 * GetStyleValue. TransitionSpec carries the timing found for one property.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/ui/StyleTypes.h"

namespace engine::ui {

// One row per style property, in the order of Property: its name in code and in CSS, the field of
// ComputedStyle that holds it, its kind (how it is parsed, stored and read back, engine/ui/StyleKinds.h),
// and whether it is inherited, animatable and affects layout.
// clang-format off
#define TOLVANE_STYLE_PROPERTIES(X)                                                                          \
    X(Width, "width", width, LengthKind, false, true, true)                                                  \
    X(Height, "height", height, LengthKind, false, true, true)                                               \
    X(MinWidth, "min-width", minWidth, LengthKind, false, true, true)                                        \
    X(MinHeight, "min-height", minHeight, LengthKind, false, true, true)                                     \
    X(MaxWidth, "max-width", maxWidth, LengthKind, false, true, true)                                        \
    X(MaxHeight, "max-height", maxHeight, LengthKind, false, true, true)                                     \
    X(FlexDirection, "flex-direction", flexDirection, KeywordKind<FlexDirection>, false, false, true)        \
    X(FlexGrow, "flex-grow", flexGrow, NumberKind, false, true, true)                                        \
    X(FlexShrink, "flex-shrink", flexShrink, NumberKind, false, true, true)                                  \
    X(FlexBasis, "flex-basis", flexBasis, LengthKind, false, true, true)                                     \
    X(FlexWrap, "flex-wrap", flexWrap, KeywordKind<Wrap>, false, false, true)                                \
    X(JustifyContent, "justify-content", justifyContent, KeywordKind<Justify>, false, false, true)           \
    X(AlignItems, "align-items", alignItems, KeywordKind<Align>, false, false, true)                         \
    X(AlignSelf, "align-self", alignSelf, KeywordKind<Align>, false, false, true)                            \
    X(AlignContent, "align-content", alignContent, KeywordKind<Align>, false, false, true)                   \
    X(Position, "position", position, KeywordKind<Position>, false, false, true)                             \
    X(Top, "top", top, LengthKind, false, true, true)                                                        \
    X(Left, "left", left, LengthKind, false, true, true)                                                     \
    X(Right, "right", right, LengthKind, false, true, true)                                                  \
    X(Bottom, "bottom", bottom, LengthKind, false, true, true)                                               \
    X(MarginTop, "margin-top", margin[0], LengthKind, false, true, true)                                     \
    X(MarginRight, "margin-right", margin[1], LengthKind, false, true, true)                                 \
    X(MarginBottom, "margin-bottom", margin[2], LengthKind, false, true, true)                               \
    X(MarginLeft, "margin-left", margin[3], LengthKind, false, true, true)                                   \
    X(PaddingTop, "padding-top", padding[0], LengthKind, false, true, true)                                  \
    X(PaddingRight, "padding-right", padding[1], LengthKind, false, true, true)                              \
    X(PaddingBottom, "padding-bottom", padding[2], LengthKind, false, true, true)                            \
    X(PaddingLeft, "padding-left", padding[3], LengthKind, false, true, true)                                \
    X(BorderTopWidth, "border-top-width", border[0], PixelKind, false, true, true)                           \
    X(BorderRightWidth, "border-right-width", border[1], PixelKind, false, true, true)                       \
    X(BorderBottomWidth, "border-bottom-width", border[2], PixelKind, false, true, true)                     \
    X(BorderLeftWidth, "border-left-width", border[3], PixelKind, false, true, true)                         \
    X(BorderColor, "border-color", borderColor, ColorKind, false, true, false)                               \
    X(BorderRadius, "border-radius", borderRadius, PixelKind, false, true, false)                            \
    X(BackgroundColor, "background-color", backgroundColor, ColorKind, false, true, false)                   \
    X(BackgroundImage, "background-image", backgroundImage, ImageKind, false, false, false)                  \
    X(BackgroundTint, "background-tint", backgroundTint, ColorKind, false, true, false)                      \
    X(BackgroundSize, "background-size", backgroundSize, KeywordKind<BackgroundSize>, false, false, false)   \
    X(Opacity, "opacity", opacity, FractionKind, false, true, false)                                         \
    X(Visibility, "visibility", visibility, KeywordKind<Visibility>, true, false, false)                     \
    X(Display, "display", display, KeywordKind<Display>, false, false, true)                                 \
    X(Overflow, "overflow", overflow, KeywordKind<Overflow>, false, false, false)                            \
    X(Color, "color", color, ColorKind, true, true, false)                                                   \
    X(FontSize, "font-size", fontSize, FontSizeKind, true, true, true)                                       \
    X(FontWeight, "font-weight", bold, WeightKind, true, false, true)                                        \
    X(FontStyle, "font-style", italic, SlantKind, true, false, true)                                         \
    X(TextAlign, "text-align", textAlign, KeywordKind<TextAlign>, true, false, false)                        \
    X(VerticalAlign, "vertical-align", verticalAlign, KeywordKind<VerticalAlign>, true, false, false)        \
    X(WhiteSpace, "white-space", whiteSpace, KeywordKind<WhiteSpace>, true, false, true)                     \
    X(TextOutlineWidth, "text-outline-width", textOutlineWidth, PixelKind, true, true, false)                \
    X(TextOutlineColor, "text-outline-color", textOutlineColor, ColorKind, true, true, false)                \
    X(Translate, "translate", translate, TranslateKind, false, true, false)                                  \
    X(Scale, "scale", scale, ScaleKind, false, true, false)                                                  \
    X(Rotate, "rotate", rotate, AngleKind, false, true, false)                                               \
    X(TransitionProperty, "transition-property", transitionProperty, PropertyListKind, false, false, false)  \
    X(TransitionDuration, "transition-duration", transitionDuration, SecondsListKind, false, false, false)   \
    X(TransitionTiming, "transition-timing-function", transitionTiming, EasingListKind, false, false, false) \
    X(TransitionDelay, "transition-delay", transitionDelay, SecondsListKind, false, false, false)
// clang-format on

enum class Property : std::uint8_t {
// Takes the id of a row and drops the other columns, so Width is 0, Height is 1 and so on in table
// order. Reordering rows renumbers the enum.
#define TOLVANE_STYLE_ENUM(id, ...) id,
    TOLVANE_STYLE_PROPERTIES(TOLVANE_STYLE_ENUM)
#undef TOLVANE_STYLE_ENUM
        Count
};
// Count comes after the last row, so it equals the number of rows; it must fit the enum's 8 bits,
// which leaves room for 255 properties.
constexpr int kPropertyCount = static_cast<int>(Property::Count);
// In transition-property lists: every animatable property.
constexpr int kAllProperties = -1;

// Matches the CSS spelling exactly, case included, by a scan over the table: "flex-grow" is found,
// "flexGrow" gives nullopt.
std::optional<Property> PropertyFromName(std::string_view name);
// Indexes a table without a range check, as do the two functions below, so p must be below Count.
std::string_view PropertyName(Property p);
// True doesn't promise a smooth change between two given values: width is animatable, yet
// LerpStyleValue refuses 10px to 50%.
bool IsAnimatable(Property p);
// True for sizes, spacing and text metrics such as font-size; false for paint changes such as
// opacity, and also for translate, scale and rotate.
bool AffectsLayout(Property p);

using StyleValue =
    std::variant<float, int, Length, Color, ImageRef, Translate, Scale, std::vector<float>, std::vector<int>>;

// Holds a field for every table row, with sides grouped in arrays; the initializers are the values
// a style has before declarations or inheritance change it. Copying a style also copies its
// transition lists.
struct ComputedStyle {
    // Auto is a state without a usable number, so a change between Auto and 100px can't be
    // interpolated.
    Length width = Length::Auto(), height = Length::Auto();
    Length minWidth = Length::Auto(), minHeight = Length::Auto();
    Length maxWidth = Length::Auto(), maxHeight = Length::Auto();
    // The main axis starts vertical, unlike the row of CSS.
    FlexDirection flexDirection = FlexDirection::Column;
    // Grow 0 and shrink 1 are the CSS defaults: items give up space when it is short but don't
    // take spare space.
    float flexGrow = 0, flexShrink = 1;
    Length flexBasis = Length::Auto();
    Wrap flexWrap = Wrap::NoWrap;
    Justify justifyContent = Justify::FlexStart;
    Align alignItems = Align::Stretch, alignSelf = Align::Auto, alignContent = Align::FlexStart;
    Position position = Position::Relative;
    Length top = Length::Auto(), left = Length::Auto(), right = Length::Auto(), bottom = Length::Auto();
    // The table maps margin-top to index 0 and margin-left to 3; padding and border use the same
    // order, so changing it means changing the rows too.
    Length margin[4] = {Length::Px(0), Length::Px(0), Length::Px(0), Length::Px(0)};  // top right bottom left
    Length padding[4] = {Length::Px(0), Length::Px(0), Length::Px(0),
                         Length::Px(0)};  // top right bottom left
    // Plain floats, since border widths carry no unit: unlike margin and padding, no percentage
    // can be stored.
    float border[4] = {0, 0, 0, 0};       // top right bottom left
    engine::Color borderColor = Color::Clear();
    float borderRadius = 0;
    engine::Color backgroundColor = Color::Clear();
    ImageRef backgroundImage;
    engine::Color backgroundTint = Color::White();
    engine::ui::BackgroundSize backgroundSize = BackgroundSize::Stretch;
    // A child doesn't take this from its parent, because the opacity row isn't inherited;
    // visibility below is.
    float opacity = 1;
    engine::ui::Visibility visibility = Visibility::Visible;
    engine::ui::Display display = Display::Flex;
    engine::ui::Overflow overflow = Overflow::Visible;
    engine::Color color = Color::Black();
    // Stored without a unit, so a percentage has to be resolved when it is set: 50% under a parent
    // of 28 becomes 14. InheritStyle then passes on the resolved number, not the percentage.
    float fontSize = 28;
    // font-weight and font-style are reduced to flags, so intermediate weights can't be kept.
    bool bold = false, italic = false;
    engine::ui::TextAlign textAlign = TextAlign::Left;
    engine::ui::VerticalAlign verticalAlign = VerticalAlign::Top;
    engine::ui::WhiteSpace whiteSpace = WhiteSpace::Normal;
    float textOutlineWidth = 0;
    engine::Color textOutlineColor = Color::Black();
    engine::ui::Translate translate;
    engine::ui::Scale scale;
    float rotate = 0;  // degrees, clockwise on screen
    // Holds Property numbers or kAllProperties; signed ints because that marker is -1. Empty, as
    // at the start, means no transition at all.
    std::vector<int> transitionProperty;
    // This list and the two below are matched to transitionProperty by index, wrapping round when
    // shorter, so their lengths may differ.
    std::vector<float> transitionDuration;  // seconds
    // Empty means Easing::Ease for each transition.
    std::vector<int> transitionTiming;      // Easing values
    std::vector<float> transitionDelay;     // seconds
};

// Which alternative comes back is set by the property's kind, so test it before std::get.
StyleValue GetStyleValue(const ComputedStyle& s, Property p);
// Copies the inherited properties of parent into s.
void InheritStyle(ComputedStyle& s, const ComputedStyle& parent);
// Whether every property that affects layout is the same in a and b.
bool SameLayout(const ComputedStyle& a, const ComputedStyle& b);
// Percent font sizes resolve against the parent's font size.
void SetStyleValue(ComputedStyle& s, Property p, const StyleValue& v, float parentFontSize);
// Whether a and b can be interpolated (same kind and unit); writes the value at t into out.
bool LerpStyleValue(const StyleValue& a, const StyleValue& b, float t, StyleValue& out);

// Times are in seconds. When FindTransition returns one, at least one of the two is positive, so
// duration may be 0 with a delay: code that divides by duration must handle that.
struct TransitionSpec {
    float duration = 0, delay = 0;
    Easing easing = Easing::Ease;
};
// The transition that applies to property p, if any with a positive duration or delay.
std::optional<TransitionSpec> FindTransition(const ComputedStyle& s, Property p);

}  // namespace engine::ui
