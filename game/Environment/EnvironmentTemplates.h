#pragma once

#include <array>
#include <string_view>

namespace Environment {

// The five backdrops, registered under their environment keys ("Forest", "NightForest", "Cave",
// "Crystal", "Rocky"): a copy is an EnvironmentBox with four scrolling layers and three ground tiles whose
// walking surface is the line y = 0 of the copy. And the weather rig "Environment/Weather": a
// WeatherManager with its rain and snow rigs, meant to stand at the camera's centre.
struct EnvironmentTemplates {
    static constexpr std::array<std::string_view, 5> Keys{"Forest", "NightForest", "Cave", "Crystal", "Rocky"};
    static constexpr std::string_view Weather = "Environment/Weather";
    static constexpr float TileWidth = 10.8f;

    static void Register();
};

}  // namespace Environment
