#pragma once

#include <SDL_pixels.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Linear 0..1 channels, as tweens, tints and style sheets want them. Default: opaque white, the neutral tint.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color Rgba(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // Bytes for SDL, alpha multiplied by opacity.
    SDL_Color ToSdl(float opacity = 1) const {
        auto c = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        return {c(r), c(g), c(b), c(a * opacity)};
    }
};

}  // namespace engine
