/*
 * Decodes encoded bytes into RGBA32 surfaces and gives each Image its own id.
 */
#include "engine/render/Image.h"

#include <SDL_image.h>

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
std::uint64_t NextImageId() {
    // Atomic, so images made on different threads still get different ids; 0 is not handed out at
    // the start.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Image::Image(SurfacePtr surface, std::string name)
    : surface_(std::move(surface)), name_(std::move(name)), id_(NextImageId()) {
    // Tests the member, because the parameter has already been moved from.
    if (!surface_) throw std::invalid_argument("image without pixels: " + name_);
}

std::shared_ptr<Image> Image::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has SDL_image close the stream, also when decoding fails.
    SurfacePtr loaded(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!loaded) throw std::runtime_error("cannot decode image " + name + ": " + IMG_GetError());
    // One pixel format for everything keeps tinting and blending predictable.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw std::runtime_error("cannot convert image " + name + ": " + SDL_GetError());
    return std::make_shared<Image>(std::move(rgba), name);
}

}  // namespace engine
