/*
 * Builds animator controllers from JSON descriptions and keeps them by path. Load answers from the
 * cache when it can; otherwise it reads the ".json" text and has Parse turn it into clips and
 * transitions, with frame names looked up in the sprite sheet of the same path. Callers share one
 * constant controller per path.
 */
#include "engine/render/AnimatorAssets.h"

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/render/SpriteAssets.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// std::less<> lets Load search with a string_view without building a string first.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& TheCache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}

AnimatorController Parse(const std::string& path, const nlohmann::json& j) {
    std::map<std::string, const Sprite*> byName;
    // When sprites share a name the first is kept, as emplace does not overwrite.
    for (const auto& s : SpriteAssets::LoadSheet(path))
        byName.emplace(s.name, &s);
    AnimatorController controller;
    // Keys read with at() are required and throw when missing; those read with value() fall back
    // to a default.
    for (const auto& c : j.at("clips")) {
        AnimationClip clip;
        clip.name = c.at("name").get<std::string>();
        clip.frameRate = c.value("frameRate", 12.0f);
        clip.loop = c.value("loop", true);
        for (const auto& f : c.at("frames")) {
            const auto name = f.get<std::string>();
            const auto it = byName.find(name);
            // This is not a JSON exception, so it passes through Load's handler with its message
            // unchanged.
            if (it == byName.end()) throw std::runtime_error(path + ": clip " + clip.name + " names no frame " + name);
            clip.frames.push_back(*it->second);
        }
        for (const auto& e : c.value("events", nlohmann::json::array()))
            clip.events.push_back({e.at("frame").get<int>(), e.at("function").get<std::string>()});
        controller.states.push_back(std::move(clip));
    }
    for (const auto& t : j.value("transitions", nlohmann::json::array()))
        controller.transitions.push_back({t.value("from", ""), t.at("to").get<std::string>(), t.value("trigger", "")});
    controller.defaultState = j.value("defaultState", "");
    return controller;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorAssets::Load(std::string_view path) {
    auto& cache = TheCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::string key(path);
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(Resources::ReadText(key + ".json"));
        if (!j.contains("clips")) throw std::runtime_error(key + ".json holds no clips");
        // If Parse throws, nothing is cached and the next Load tries again.
        auto controller = std::make_shared<const AnimatorController>(Parse(key, j));
        return cache.emplace(key, std::move(controller)).first->second;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("bad animator description " + key + ".json: " + e.what());
    }
}

void AnimatorAssets::Clear() {
    // Controllers still held elsewhere live on through their shared_ptr; a later Load builds a new
    // one.
    TheCache().clear();
}

}  // namespace engine
