/*
 * A float colour with conversions to and from SDL's bytes; channels outside 0..1 are stored as
 * given and clamped only in ToSdl.
 */
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Linear 0..1 channels, as tweens and tints want them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    SDL_Color ToSdl() const {
        // Clamped first so that the cast fits a Uint8; 0.5 gives 127.5, which rounds to 128.
        auto c = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        return {c(r), c(g), c(b), c(a)};
    }
    static Color FromBytes(Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

}  // namespace engine
