/*
 * Loads images and cuts them into sprites, caching both by resource path without the extension.
 * LoadSheet gets its picture through LoadImage, then follows the JSON description beside it or
 * makes one sprite of the whole picture. A sheet is cached only once it has parsed and passed its
 * checks, so a failed one is tried again at the next call, though its image may already be cached.
 */
#include "engine/render/SpriteAssets.h"

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/resources/Resources.h"

namespace engine {
namespace {

// std::less<> lets find take a string_view without building a string. Map entries do not move when
// others are added, so the references LoadSheet returns outlive later loads.
struct Cache {
    std::map<std::string, std::shared_ptr<Image>, std::less<>> images;
    std::map<std::string, std::vector<Sprite>, std::less<>> sheets;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

void ReadPivot(const nlohmann::json& j, Sprite& s) {
    // Anything but a pair leaves the pivot as it was, so a frame keeps the sheet's.
    if (!j.is_array() || j.size() != 2) return;
    s.pivotX = j[0].get<float>();
    s.pivotY = j[1].get<float>();
}

std::vector<Sprite> ParseSheet(const std::shared_ptr<Image>& image, const std::string& path,
                               const std::string& text) {
    const auto j = nlohmann::json::parse(text);
    Sprite base;
    base.image = image;
    base.pixelsPerUnit = j.value("pixelsPerUnit", 100.0f);
    if (j.contains("pivot")) ReadPivot(j["pivot"], base);
    std::vector<Sprite> sprites;
    // When a description has both, frames win and the grid is ignored.
    if (j.contains("frames")) {
        for (const auto& f : j["frames"]) {
            Sprite s = base;
            const auto& r = f.at("rect");
            s.rect = {r.at(0).get<int>(), r.at(1).get<int>(), r.at(2).get<int>(), r.at(3).get<int>()};
            // The size so far is the frame's index, so the third frame without a name ends in
            // "_2".
            s.name = f.value("name", path + "_" + std::to_string(sprites.size()));
            if (f.contains("pivot")) ReadPivot(f["pivot"], s);
            sprites.push_back(std::move(s));
        }
    } else if (j.contains("grid")) {
        const auto& g = j["grid"];
        const int cols = g.at("columns").get<int>();
        const int rows = g.at("rows").get<int>();
        const int count = g.value("count", cols * rows);
        if (cols <= 0 || rows <= 0) throw std::runtime_error("sprite sheet grid without cells: " + path);
        // Whole pixels only: 130 pixels in 4 columns make cells of 32, and the last 2 pixels
        // belong to no sprite.
        const int w = image->Width() / cols, h = image->Height() / rows;
        for (int i = 0; i < count && i < cols * rows; ++i) {
            Sprite s = base;
            // In 4 columns of 32 by 32 cells, cell 5 is column 1 of row 1, at {32, 32}.
            s.rect = {(i % cols) * w, (i / cols) * h, w, h};
            s.name = path + "_" + std::to_string(i);
            sprites.push_back(std::move(s));
        }
    }
    // Checks frames and grids alike; a grid with more columns than the image has pixels gives
    // cells of width 0 and fails here.
    for (const auto& s : sprites) {
        if (s.rect.w <= 0 || s.rect.h <= 0 || s.rect.x < 0 || s.rect.y < 0 ||
            s.rect.x + s.rect.w > image->Width() || s.rect.y + s.rect.h > image->Height()) {
            throw std::runtime_error("sprite " + s.name + " lies outside its image " + path);
        }
    }
    // LoadSprite takes the first sprite of the sheet, so a sheet must have at least one.
    if (sprites.empty()) throw std::runtime_error("sprite sheet without sprites: " + path);
    return sprites;
}

}  // namespace

std::shared_ptr<Image> SpriteAssets::LoadImage(std::string_view path) {
    auto& cache = TheCache();
    if (auto it = cache.images.find(path); it != cache.images.end()) return it->second;
    const std::string key(path);
    auto image = Image::Decode(Resources::ReadBytes(key + ".png"), key);
    cache.images.emplace(key, image);
    return image;
}

const std::vector<Sprite>& SpriteAssets::LoadSheet(std::string_view path) {
    auto& cache = TheCache();
    if (auto it = cache.sheets.find(path); it != cache.sheets.end()) return it->second;
    const std::string key(path);
    auto image = LoadImage(key);
    std::vector<Sprite> sprites;
    if (Resources::Exists(key + ".json")) {
        try {
            sprites = ParseSheet(image, key, Resources::ReadText(key + ".json"));
        } catch (const nlohmann::json::exception& e) {
            // Only JSON errors are wrapped, to add the file's name; the errors ParseSheet throws
            // itself already name the path and pass through.
            throw std::runtime_error("bad sprite sheet description " + key + ".json: " + e.what());
        }
    } else {
        Sprite whole;
        whole.image = image;
        whole.rect = {0, 0, image->Width(), image->Height()};
        whole.name = key;
        sprites.push_back(std::move(whole));
    }
    return cache.sheets.emplace(key, std::move(sprites)).first->second;
}

// Ends the life of the vectors LoadSheet returned by reference. Copied sprites stay usable,
// because each shares ownership of its image.
void SpriteAssets::Clear() {
    TheCache().sheets.clear();
    TheCache().images.clear();
}

}  // namespace engine
