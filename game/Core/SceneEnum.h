#pragma once

#include <string_view>

namespace Core {

// The game's two scenes, loaded by the name of their member.
enum class SceneEnum { MainMenu = 0, MainScene = 1 };

constexpr std::string_view SceneName(SceneEnum scene) {
    return scene == SceneEnum::MainMenu ? "MainMenu" : "MainScene";
}

}  // namespace Core
