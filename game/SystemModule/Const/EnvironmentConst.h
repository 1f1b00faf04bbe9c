#pragma once

#include <array>
#include <string_view>

namespace SystemModule::Const {

// The five environments the march cycles through; the names key the backdrops.
struct EnvironmentConst {
    static constexpr std::string_view Forest = "Forest";
    static constexpr std::string_view NightForest = "NightForest";
    static constexpr std::string_view Cave = "Cave";
    static constexpr std::string_view Crystal = "Crystal";
    static constexpr std::string_view Rocky = "Rocky";
    static constexpr std::array<std::string_view, 5> Environments{Forest, NightForest, Cave, Crystal, Rocky};
};

}  // namespace SystemModule::Const
