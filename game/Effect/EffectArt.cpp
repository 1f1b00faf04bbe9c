/*
 * Loads sprites and animation clips for effects and keeps the game running when art is absent. A
 * failed load or lookup is caught and logged, and the caller gets an empty sprite or a controller
 * built from the clip specs, so timing and events still work without pictures.
 */
#include "Effect/EffectArt.h"

#include <spdlog/spdlog.h>

#include <set>

#include "engine/render/AnimatorAssets.h"
#include "engine/render/SpriteAssets.h"

namespace Effect {
namespace {

void Missing(std::string_view what, const std::exception& e) {
    static std::set<std::string, std::less<>> logged;
    // insert reports whether the name is new, so art requested on every hit warns only once.
    if (logged.insert(std::string(what)).second) spdlog::warn("effect art {} not available: {}", what, e.what());
}

}  // namespace

engine::Sprite EffectArt::Frame(std::string_view sheet, std::string_view name) {
    try {
        const auto& sprites = engine::SpriteAssets::LoadSheet(sheet);
        // An empty name asks for the sheet's first frame.
        if (name.empty()) return sprites.front();
        for (const auto& s : sprites)
            if (s.name == name) return s;
        throw std::runtime_error("no frame named " + std::string(name));
    } catch (const std::exception& e) {
        Missing(std::string(sheet) + ":" + std::string(name), e);
        return {};
    }
}

std::shared_ptr<const engine::AnimatorController> EffectArt::Clips(std::string_view sheet,
                                                                   const std::vector<ClipSpec>& clips,
                                                                   std::vector<engine::AnimatorTransition> transitions) {
    try {
        auto loaded = engine::AnimatorAssets::Load(sheet);
        // One absent clip rejects the whole loaded controller, so callers never get a partial set.
        for (const ClipSpec& c : clips)
            if (!loaded->Find(c.name)) throw std::runtime_error("no clip " + c.name);
        return loaded;
    } catch (const std::exception& e) {
        Missing(sheet, e);
    }
    auto standIn = std::make_shared<engine::AnimatorController>();
    for (const ClipSpec& c : clips) {
        engine::AnimationClip clip;
        clip.name = c.name;
        clip.frameRate = c.frameRate;
        clip.loop = c.loop;
        clip.frames.resize(static_cast<size_t>(c.frames));
        for (engine::AnimationEvent ev : c.events) {
            // A negative frame stands for the clip's end: with 6 frames, -1 becomes 6, one past
            // the last index.
            if (ev.frame < 0) ev.frame = c.frames;
            clip.events.push_back(ev);
        }
        standIn->states.push_back(std::move(clip));
    }
    standIn->transitions = std::move(transitions);
    return standIn;
}

}  // namespace Effect
