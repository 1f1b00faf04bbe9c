#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Core/Base/Singleton.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}
namespace Player {
class PlayerObj;
}

namespace SystemModule {

// Marches the hero right until it stands before the fought enemy, makes it dash on a tap, and changes the
// environment every few areas by loading the main scene again. Other objects follow through OnMoving.
class MoveManager : public Core::Base::Singleton<MoveManager> {
public:
    engine::GameObject* environmentParent = nullptr;
    // How a new environment is loaded (the scene loader with the text to show); set by the scene.
    static inline std::function<void(std::string_view text)> loadMainScene;

    // The environment key of an area and its phrase.
    static std::string_view EnvironmentKey(int areaNumber);
    static std::string EnvironmentName(int areaNumber);

    const std::string& currentEnvironmentName() const { return environmentName; }
    bool IsMove() const { return isMove; }
    bool IsDashing() const { return isDashing; }
    bool CanMove() const { return canMove; }

    void Init(Player::PlayerObj* playerObj, engine::GameObject* playerTransform);
    void StartMove();
    void StopMove();
    void Dash();
    bool SwitchEnvironment();

protected:
    void OnCreate() override;

private:
    engine::Routine Move();
    engine::Routine DoSwitchEnvironment();

    bool isMove = false;
    bool isDashing = false;
    float realRunSpeed = 0;
    engine::Ref<engine::GameObject> playerTransform;
    Player::PlayerObj* playerObj = nullptr;
    bool canMove = false;
    std::string environmentName;
};

}  // namespace SystemModule
