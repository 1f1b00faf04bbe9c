#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/ui/StyleTypes.h"

namespace engine::ui {

enum class Property : std::uint8_t {
    Width,
    Height,
    MinWidth,
    MinHeight,
    MaxWidth,
    MaxHeight,
    FlexDirection,
    FlexGrow,
    FlexShrink,
    FlexBasis,
    FlexWrap,
    JustifyContent,
    AlignItems,
    AlignSelf,
    AlignContent,
    Position,
    Top,
    Left,
    Right,
    Bottom,
    MarginTop,
    MarginRight,
    MarginBottom,
    MarginLeft,
    PaddingTop,
    PaddingRight,
    PaddingBottom,
    PaddingLeft,
    BorderTopWidth,
    BorderRightWidth,
    BorderBottomWidth,
    BorderLeftWidth,
    BorderColor,
    BorderRadius,
    BackgroundColor,
    BackgroundImage,
    BackgroundTint,
    BackgroundSize,
    Opacity,
    Visibility,
    Display,
    Overflow,
    Color,
    FontSize,
    FontWeight,
    FontStyle,
    TextAlign,
    VerticalAlign,
    WhiteSpace,
    TextOutlineWidth,
    TextOutlineColor,
    Translate,
    Scale,
    Rotate,
    TransitionProperty,
    TransitionDuration,
    TransitionTiming,
    TransitionDelay,
    Count
};
constexpr int kPropertyCount = static_cast<int>(Property::Count);
// In transition-property lists: every animatable property.
constexpr int kAllProperties = -1;

std::optional<Property> PropertyFromName(std::string_view name);
std::string_view PropertyName(Property p);
bool IsAnimatable(Property p);
bool AffectsLayout(Property p);

using StyleValue =
    std::variant<float, int, Length, Color, ImageRef, Translate, Scale, std::vector<float>, std::vector<int>>;

struct ComputedStyle {
    Length width = Length::Auto(), height = Length::Auto();
    Length minWidth = Length::Auto(), minHeight = Length::Auto();
    Length maxWidth = Length::Auto(), maxHeight = Length::Auto();
    FlexDirection flexDirection = FlexDirection::Column;
    float flexGrow = 0, flexShrink = 1;
    Length flexBasis = Length::Auto();
    Wrap flexWrap = Wrap::NoWrap;
    Justify justifyContent = Justify::FlexStart;
    Align alignItems = Align::Stretch, alignSelf = Align::Auto, alignContent = Align::FlexStart;
    Position position = Position::Relative;
    Length top = Length::Auto(), left = Length::Auto(), right = Length::Auto(), bottom = Length::Auto();
    Length margin[4] = {Length::Px(0), Length::Px(0), Length::Px(0), Length::Px(0)};  // top right bottom left
    Length padding[4] = {Length::Px(0), Length::Px(0), Length::Px(0),
                         Length::Px(0)};  // top right bottom left
    float border[4] = {0, 0, 0, 0};       // top right bottom left
    engine::Color borderColor = Color::Clear();
    float borderRadius = 0;
    engine::Color backgroundColor = Color::Clear();
    ImageRef backgroundImage;
    engine::Color backgroundTint = Color::White();
    engine::ui::BackgroundSize backgroundSize = BackgroundSize::Stretch;
    float opacity = 1;
    engine::ui::Visibility visibility = Visibility::Visible;
    engine::ui::Display display = Display::Flex;
    engine::ui::Overflow overflow = Overflow::Visible;
    engine::Color color = Color::Black();
    float fontSize = 28;
    bool bold = false, italic = false;
    engine::ui::TextAlign textAlign = TextAlign::Left;
    engine::ui::VerticalAlign verticalAlign = VerticalAlign::Top;
    engine::ui::WhiteSpace whiteSpace = WhiteSpace::Normal;
    float textOutlineWidth = 0;
    engine::Color textOutlineColor = Color::Black();
    engine::ui::Translate translate;
    engine::ui::Scale scale;
    float rotate = 0;  // degrees, clockwise on screen
    std::vector<int> transitionProperty;
    std::vector<float> transitionDuration;  // seconds
    std::vector<int> transitionTiming;      // Easing values
    std::vector<float> transitionDelay;     // seconds
};

StyleValue GetStyleValue(const ComputedStyle& s, Property p);
// Percent font sizes resolve against the parent's font size.
void SetStyleValue(ComputedStyle& s, Property p, const StyleValue& v, float parentFontSize);
// Whether a and b can be interpolated (same kind and unit); writes the value at t into out.
bool LerpStyleValue(const StyleValue& a, const StyleValue& b, float t, StyleValue& out);

struct TransitionSpec {
    float duration = 0, delay = 0;
    Easing easing = Easing::Ease;
};
// The transition that applies to property p, if any with a positive duration or delay.
std::optional<TransitionSpec> FindTransition(const ComputedStyle& s, Property p);

}  // namespace engine::ui
