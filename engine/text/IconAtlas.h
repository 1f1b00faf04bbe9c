#pragma once

#include "engine/core/SdlHandles.h"

#include <SDL_rect.h>

#include <map>
#include <string_view>

namespace engine::text {

// The sheet behind the <sprite=N> tags: one image, and where each icon index sits in it.
class IconAtlas {
public:
    IconAtlas(SurfacePtr sheet, std::map<int, SDL_Rect> icons);

    // Reads the index file (JSON: {"image": "icons.png", "icons": [{"index", "x", "y", "w", "h"}]}) and the
    // sheet beside it from the asset folder; throws std::runtime_error naming what is missing or malformed.
    static IconAtlas Load(std::string_view indexResource = kDefaultIndex);
    static constexpr std::string_view kDefaultIndex = "text/icons.json";

    const SDL_Rect* Find(int index) const;
    // 32-bit ARGB with straight alpha.
    SDL_Surface* Sheet() const { return sheet_.get(); }
    // The icon resampled to w x h, remembered: a text size's icons are scaled once. Null for an unknown
    // index.
    const SDL_Surface* Scaled(int index, int w, int h) const;

private:
    struct ScaledKey {
        int index, w, h;
        auto operator<=>(const ScaledKey&) const = default;
    };

    SurfacePtr sheet_;
    std::map<int, SDL_Rect> icons_;
    mutable std::map<ScaledKey, SurfacePtr> scaled_;
};

}  // namespace engine::text
