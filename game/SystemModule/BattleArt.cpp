/*
 * Supplies sprites and clips for a named sheet, and draws flat cards where the sheet gives none.
 * Frames and Clip look for the sheet's .png first and fall back to Card; Clip also falls back when
 * the sheet holds no frame of that clip. Card images stay in a static map, so repeated requests
 * share one picture.
 */
#include "SystemModule/BattleArt.h"

#include <map>
#include <tuple>

#include "engine/render/SpriteAssets.h"
#include "engine/resources/Resources.h"

namespace SystemModule {

engine::Sprite BattleArt::Card(float w, float h, engine::Color color, float pivotY) {
    using Key = std::tuple<int, int, Uint32, int>;
    static std::map<Key, std::shared_ptr<engine::Image>> cards;
    // 100 pixels to a world unit and at least 2 a side: 1.0 x 1.5 units becomes 100 x 150 pixels.
    const int pw = std::max(2, static_cast<int>(w * 100)), ph = std::max(2, static_cast<int>(h * 100));
    const SDL_Color c = color.ToSdl();
    const Uint32 rgba = (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a;
    // The pivot is set on the sprite and is not in the key, so cards that differ only in pivot
    // share an image. A new key starts as a null pointer and is drawn below.
    std::shared_ptr<engine::Image>& image = cards[{pw, ph, rgba, 0}];
    if (!image) {
        engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
        // A darker rim, so cards that overlap stay apart.
        const Uint32 rim = SDL_MapRGBA(surface->format, c.r / 2, c.g / 2, c.b / 2, c.a);
        const int t = std::max(2, pw / 20);
        SDL_Rect edges[4] = {{0, 0, pw, t}, {0, ph - t, pw, t}, {0, 0, t, ph}, {pw - t, 0, t, ph}};
        for (const SDL_Rect& r : edges) SDL_FillRect(surface.get(), &r, rim);
        image = std::make_shared<engine::Image>(std::move(surface), "card");
    }
    engine::Sprite s;
    s.image = image;
    s.rect = {0, 0, pw, ph};
    s.pivotY = pivotY;
    // Matches the factor 100 used for pw and ph, so the card measures w by h units.
    s.pixelsPerUnit = 100;
    s.name = "card";
    return s;
}

std::vector<engine::Sprite> BattleArt::Frames(std::string_view path, float w, float h, engine::Color color) {
    const std::string key = "Sprite/" + std::string(path);
    if (engine::Resources::Exists(key + ".png")) return engine::SpriteAssets::LoadSheet(key);
    return {Card(w, h, color)};
}

engine::AnimationClip BattleArt::Clip(std::string_view path, std::string_view clip, int count, float frameRate,
                                      bool loop, float w, float h, engine::Color color,
                                      std::vector<engine::AnimationEvent> events) {
    engine::AnimationClip c;
    c.name = std::string(clip);
    c.frameRate = frameRate;
    c.loop = loop;
    c.events = std::move(events);
    const std::string key = "Sprite/" + std::string(path);
    if (engine::Resources::Exists(key + ".png")) {
        // The underscore keeps a clip from taking the frames of a longer name: "Run_" does not
        // match "RunFast_0".
        const std::string prefix = std::string(clip) + "_";
        for (const engine::Sprite& s : engine::SpriteAssets::LoadSheet(key))
            if (s.name.rfind(prefix, 0) == 0) c.frames.push_back(s);
    }
    if (c.frames.empty()) {
        // A stand-in swing leans forward and back, so the clip can be told apart at a glance.
        for (int i = 0; i < count; ++i) {
            // Each frame is darker than the one before: with count 4 the factors are 1, 0.9375,
            // 0.875 and 0.8125. Alpha is left alone.
            const float k = 1.0f - 0.25f * static_cast<float>(i) / static_cast<float>(std::max(count, 1));
            c.frames.push_back(Card(w, h, {color.r * k, color.g * k, color.b * k, color.a}));
        }
    }
    return c;
}

}  // namespace SystemModule
