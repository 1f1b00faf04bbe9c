/*
 * Loads a sheet of icons and the JSON index of their rectangles, and hands out icons resampled to
 * a requested size. Load reads and decodes both files, then the constructor brings the sheet to
 * one pixel format and checks the rectangles, so Scaled can cut from the sheet without checking
 * bounds again.
 */
#include "engine/text/IconAtlas.h"

#include "engine/resources/Resources.h"
#include "engine/text/TextRaster.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace engine::text {

IconAtlas::IconAtlas(SurfacePtr sheet, std::map<int, SDL_Rect> icons) : icons_(std::move(icons)) {
    if (!sheet) throw std::invalid_argument("icon atlas without a sheet");
    if (sheet->format->format != SDL_PIXELFORMAT_ARGB8888) {
        sheet.reset(SDL_ConvertSurfaceFormat(sheet.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!sheet) throw std::runtime_error(std::string("cannot convert icon sheet: ") + SDL_GetError());
    }
    sheet_ = std::move(sheet);
    const SDL_Rect bounds{0, 0, sheet_->w, sheet_->h};
    for (const auto& [index, rect] : icons_) {
        SDL_Rect clipped;
        // The rectangle must survive clipping unchanged. On a 64 pixel wide sheet, x 48 with w 32
        // clips to w 16 and is refused; an empty rectangle has no intersection and is refused too.
        if (!SDL_IntersectRect(&rect, &bounds, &clipped) || !SDL_RectEquals(&clipped, &rect)) {
            throw std::runtime_error("icon " + std::to_string(index) + " lies outside the sheet");
        }
    }
}

IconAtlas IconAtlas::Load(std::string_view indexResource) {
    const std::string where(indexResource);
    nlohmann::json index;
    try {
        index = nlohmann::json::parse(Resources::ReadText(indexResource));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("malformed icon index " + where + ": " + e.what());
    }
    std::map<int, SDL_Rect> icons;
    std::string image;
    try {
        image = index.at("image").get<std::string>();
        for (const auto& icon : index.at("icons")) {
            // When an index appears twice, the later entry wins.
            icons[icon.at("index").get<int>()] = SDL_Rect{icon.at("x").get<int>(), icon.at("y").get<int>(),
                                                          icon.at("w").get<int>(), icon.at("h").get<int>()};
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("malformed icon index " + where + ": " + e.what());
    }
    // The image name is relative to the index file's folder: "text/icons.json" with "icons.png"
    // gives "text/icons.png". Without a slash the name is used alone.
    const auto slash = where.rfind('/');
    const std::string sheetPath =
        (slash == std::string::npos ? std::string() : where.substr(0, slash + 1)) + image;
    const auto bytes = Resources::ReadBytes(sheetPath);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Decoding copies the pixels into the surface, so the bytes may go when Load returns.
    SurfacePtr sheet(IMG_Load_RW(rw, 1));
    if (!sheet) throw std::runtime_error("cannot decode icon sheet " + sheetPath + ": " + IMG_GetError());
    return IconAtlas(std::move(sheet), std::move(icons));
}

const SDL_Rect* IconAtlas::Find(int index) const {
    const auto it = icons_.find(index);
    return it == icons_.end() ? nullptr : &it->second;
}

const SDL_Surface* IconAtlas::Scaled(int index, int w, int h) const {
    const SDL_Rect* rect = Find(index);
    if (!rect || w <= 0 || h <= 0) return nullptr;
    // The key holds the exact size, so 24x24 and 24x25 are separate surfaces. Entries aren't
    // evicted, which keeps returned pointers valid while the atlas lives.
    auto& surface = scaled_[ScaledKey{index, w, h}];
    if (!surface) surface = Resample(sheet_.get(), *rect, w, h);
    return surface.get();
}

}  // namespace engine::text
