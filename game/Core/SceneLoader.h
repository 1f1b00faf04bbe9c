#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Core/Base/Singleton.h"
#include "Core/EventSystem/GameEvent.h"
#include "Core/SceneEnum.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneLoadOperation.h"

class TransitionScreen;

namespace engine {
class GameObject;
}

namespace Tolvane::UI::Library {
class MessageBox;
}

namespace Core {

// Carries every change of scene: covers the screen, fetches the network time and loads the player's save
// when given a player id, loads the target scene in the background and lets it take over once loaded.
// One transition at a time: a Load while one runs is ignored.
//
// When the time or the save cannot be had the screen stays covered and a box over it says what failed,
// with a retry that runs the load step again; the transition stays under way meanwhile.
class SceneLoader : public Base::Singleton<SceneLoader> {
public:
    static constexpr const char* kFailureDocument = "SceneLoader";
    static constexpr std::string_view timeFailedText = "无法获取网络时间，请检查网络连接后重试。";
    static constexpr std::string_view saveFailedText = "存档读取失败：";
    static constexpr std::string_view sceneFailedText = "场景加载失败：";
    static constexpr std::string_view retryText = "重试";
    static constexpr std::string_view failedTitle = "加载失败";

    explicit SceneLoader(TransitionScreen* overlay = nullptr) : transitionScreen(overlay) {}

    TransitionScreen* transitionScreen = nullptr;
    // Raised by the scene root once the scene is up; the overlay fades out on it.
    EventSystem::GameEvent<> LoadingSucceeded;
    bool isLoading = false;
    std::shared_ptr<engine::SceneLoadOperation> loadingOperation;
    SceneEnum sceneEnum = SceneEnum::MainScene;
    std::optional<std::string> playerId;

    // Scene set-up: the loader with its overlay (fading out on LoadingSucceeded) and the failure box
    // above it, on owner.
    static SceneLoader* AddTo(engine::GameObject& owner);

    // showText: shown on the covered overlay instead of its loading text.
    void Load(SceneEnum sceneEnum, std::optional<std::string> playerId,
              std::optional<std::string> showText = std::nullopt);

    // Null when the scene was set up without one.
    Tolvane::UI::Library::MessageBox* FailureBox() const { return failureBox_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RealLoad();
    void Fail(std::string message);
    static engine::Routine LoadSave(SceneLoader* self, std::string playerId, double serverTime);
    static engine::Routine LoadScene(SceneLoader* self);

    Tolvane::UI::Library::MessageBox* failureBox_ = nullptr;
    std::weak_ptr<void> failureBoxLife_;
};

}  // namespace Core
