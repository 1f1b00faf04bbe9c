#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// A rectangle of an image with its pivot; world size is pixels / pixelsPerUnit.
struct Sprite {
    std::shared_ptr<Image> image;
    SDL_Rect rect{};
    float pivotX = 0.5f;  // 0 left .. 1 right
    float pivotY = 0.5f;  // 0 bottom .. 1 top
    float pixelsPerUnit = 100.0f;
    std::string name;

    float WorldWidth() const { return rect.w / pixelsPerUnit; }
    float WorldHeight() const { return rect.h / pixelsPerUnit; }
    explicit operator bool() const { return image != nullptr; }
};

}  // namespace engine
