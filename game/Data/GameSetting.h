#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Data {

// The user's settings, stored apart from the save in the slot "GameSetting".
struct GameSetting {
    float MusicVolume = 1;
    float SoundEffectVolume = 1;
    std::string Language = "Chinese";
    bool IsScientificNotation = false;
};

void to_json(nlohmann::ordered_json& j, const GameSetting& s);
void from_json(const nlohmann::ordered_json& j, GameSetting& s);

}  // namespace Data
