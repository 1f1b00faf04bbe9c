/*
 * Turns one "name: value" pair into longhand declarations appended to the caller's list.
 * AddDeclaration tries the shorthand names one by one, and what none of them finishes goes to
 * ParseValue as a single property. Shorthands write out the parts that were left out too, with
 * their defaults, so they override earlier declarations of those parts. Errors are thrown, and
 * declarations appended before the error stay in the list.
 */
#include "engine/ui/StyleParsing.h"

// Shorthand properties written as the longhands they stand for, in the order CSS applies them.
namespace engine::ui::css {
namespace {

// Fills four sides from one to four values in the order top, right, bottom, left. "4px 8px" gives
// 4, 8, 4, 8 and "1px 2px 3px" gives 1, 2, 3, 2. With lengths set, % and auto are allowed;
// otherwise only pixels.
void AddBox(std::vector<StyleDeclaration>& out, std::string_view text, Property top, bool lengths) {
    auto w = Words(text);
    if (w.empty() || w.size() > 4) Fail("bad box value", text);
    std::string_view v[4];
    v[0] = w[0];
    v[1] = w.size() > 1 ? w[1] : v[0];
    v[2] = w.size() > 2 ? w[2] : v[0];
    v[3] = w.size() > 3 ? w[3] : v[1];
    for (int i = 0; i < 4; ++i) {
        // Counts on the four sides standing next to each other in Property, in that same order.
        const auto p = static_cast<Property>(static_cast<int>(top) + i);
        StyleDeclaration d{p, 0.f};
        if (lengths)
            d.value = ParseLength(v[i]);
        else
            d.value = ParsePx(v[i]);
        out.push_back(std::move(d));
    }
}

}  // namespace

void AddDeclaration(std::vector<StyleDeclaration>& out, std::string_view name, std::string_view value) {
    using P = Property;
    if (name == "margin") return AddBox(out, value, P::MarginTop, true);
    if (name == "padding") return AddBox(out, value, P::PaddingTop, true);
    if (name == "border-width") return AddBox(out, value, P::BorderTopWidth, false);
    if (name == "border") {
        // Words may come in any order. Colour is tried first because ParseColor reports a miss
        // with an empty result, while ParsePx throws. A width is written to all four sides, and a
        // part that is not named adds no declaration.
        for (auto word : Words(value)) {
            if (auto c = ParseColor(word)) {
                out.push_back({P::BorderColor, *c});
            } else {
                const float w = ParsePx(word);
                for (int i = 0; i < 4; ++i)
                    out.push_back({static_cast<P>(static_cast<int>(P::BorderTopWidth) + i), w});
            }
        }
        return;
    }
    if (name == "border-radius") {
        // One radius for every corner: the first of up to four values is the one drawn.
        const auto w = Words(value);
        // Further values are counted but not parsed.
        if (w.empty() || w.size() > 4) Fail("bad border radius", value);
        return out.push_back({P::BorderRadius, ParsePx(w[0])});
    }
    // The value is either one image or one colour, never both together.
    if (name == "background") {
        if (value.starts_with("url("))
            return out.push_back({P::BackgroundImage, ParseValue(P::BackgroundImage, value)});
        return out.push_back({P::BackgroundColor, ParseValue(P::BackgroundColor, value)});
    }
    if (name == "flex") {
        auto w = Words(value);
        if (value == "none") {
            out.push_back({P::FlexGrow, 0.f});
            out.push_back({P::FlexShrink, 0.f});
            out.push_back({P::FlexBasis, Length::Auto()});
            return;
        }
        if (value == "auto") {
            out.push_back({P::FlexGrow, 1.f});
            out.push_back({P::FlexShrink, 1.f});
            out.push_back({P::FlexBasis, Length::Auto()});
            return;
        }
        if (w.empty() || w.size() > 3) Fail("bad flex", value);
        // Missing parts become shrink 1 and basis 0px, so "flex: 2" means 2 1 0px. The zero basis
        // lets items share the whole space by their grow factors, not just what their content
        // leaves over.
        out.push_back({P::FlexGrow, ParseValue(P::FlexGrow, w[0])});
        out.push_back({P::FlexShrink, w.size() > 1 ? ParseValue(P::FlexShrink, w[1]) : StyleValue(1.f)});
        out.push_back({P::FlexBasis, w.size() > 2 ? ParseLength(w[2]) : Length::Px(0)});
        return;
    }
    if (name == "transition") {
        // Four lists of equal length, in which the same position describes the same transition.
        // "all 0.3s 100ms, all 1s" gives durations 0.3 and 1, and delays 0.1 and 0.
        std::vector<int> props, timings;
        std::vector<float> durations, delays;
        for (auto item : Split(value, ',')) {
            auto w = Words(item);
            int prop = kAllProperties;
            float duration = 0, delay = 0;
            int timing = static_cast<int>(Easing::Ease);
            // Counts the times seen in this item: the first is the duration, a later one the
            // delay. A word that is no easing, "all" or property must be a time, or ParseSeconds
            // throws.
            int times = 0;
            for (auto word : w) {
                if (auto e = EasingFromName(word)) {
                    timing = static_cast<int>(*e);
                } else if (word == "all") {
                    prop = kAllProperties;
                } else if (auto p = PropertyFromName(word)) {
                    prop = static_cast<int>(*p);
                } else {
                    (times++ == 0 ? duration : delay) = ParseSeconds(word);
                }
            }
            props.push_back(prop);
            durations.push_back(duration);
            timings.push_back(timing);
            delays.push_back(delay);
        }
        out.push_back({P::TransitionProperty, props});
        out.push_back({P::TransitionDuration, durations});
        out.push_back({P::TransitionTiming, timings});
        out.push_back({P::TransitionDelay, delays});
        return;
    }
    if (name == "font-style") {
        // Bold in font-style is a shorthand that sets both font weight and slant.
        if (value == "bold") return out.push_back({P::FontWeight, 1}), out.push_back({P::FontStyle, 0});
        if (value == "bold-and-italic")
            return out.push_back({P::FontWeight, 1}), out.push_back({P::FontStyle, 1});
        // Adds only the weight here and goes on, so the general path below adds the slant.
        // "italic" takes that path too and leaves the weight as it was.
        if (value == "normal") out.push_back({P::FontWeight, 0});
    }
    // An unknown name is an error instead of being skipped as browsers do.
    auto prop = PropertyFromName(name);
    if (!prop) Fail("unknown property", name);
    out.push_back({*prop, ParseValue(*prop, value)});
}

}  // namespace engine::ui::css
