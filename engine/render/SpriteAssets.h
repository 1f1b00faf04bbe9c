#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace engine {

// Images and sprite sheets by resource path, decoded once and cached for the process.
// "Sprite/Hero/Knight" reads Sprite/Hero/Knight.png and, if present, the sheet description
// Sprite/Hero/Knight.json:
//   {"pixelsPerUnit": 100, "pivot": [0.5, 0],
//    "grid": {"columns": 4, "rows": 2, "count": 7}}            cells left to right, top to bottom
//   or "frames": [{"name": "a", "rect": [x, y, w, h], "pivot": [0.5, 0.5]}, ...]
// Without a description the whole image is one sprite.
class SpriteAssets {
public:
    static std::shared_ptr<Image> LoadImage(std::string_view path);
    // Every sprite of the sheet in sheet order; throws when the image is missing.
    static const std::vector<Sprite>& LoadSheet(std::string_view path);
    static Sprite LoadSprite(std::string_view path) { return LoadSheet(path).front(); }
    static void Clear();
};

}  // namespace engine
