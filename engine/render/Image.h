#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/SdlHandles.h"

namespace engine {

// Decoded pixels in memory. Textures are made from it per renderer by the SpriteBatch that draws it,
// so images can be loaded (and animations tested) without any renderer.
class Image {
public:
    explicit Image(SurfacePtr surface, std::string name = {});

    // Decodes PNG (or any format SDL_image reads); throws naming the image on failure.
    static std::shared_ptr<Image> Decode(std::span<const std::uint8_t> bytes, const std::string& name);

    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    SDL_Surface* Surface() const { return surface_.get(); }
    const std::string& Name() const { return name_; }
    // Stable across the process, unlike the address, so a texture cache can never mistake a new image for an
    // old one.
    std::uint64_t Id() const { return id_; }

private:
    SurfacePtr surface_;
    std::string name_;
    std::uint64_t id_;
};

}  // namespace engine
