#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace engine {
class GameObject;
}

// The title scene's screen: starts the store SDK, and one press of its button signs the player in with
// the store account and hands the account's open id, the player id of the whole game, to the scene
// loader. Whatever the SDK does, the button is enabled again when the login ends.
class MainMenuScreen : public engine::Component {
public:
    static constexpr const char* kDocument = "MainMenuScreen";
    static constexpr int ageComplianceEnterCode = 500;

    // Scene set-up: the "MainMenuScreen" document and this component on owner.
    static MainMenuScreen* AddTo(engine::GameObject& owner, int sortOrder = 0);

    engine::ui::Button* storeLoginBtn = nullptr;
    // The open id of the last successful login.
    std::string storeOpenId;

    void InitStoreSDK();
    void LoginBtnClick();
    // Gives the signed-in store user's open id into openId; nothing when there is none.
    static engine::Routine StoreLogin(std::shared_ptr<std::optional<std::string>> openId);
    // The age-compliance service's result; nothing registers it yet.
    void OnAgeComplianceResult(int code);

    bool LoggingIn() const { return loggingIn_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Routine Login(MainMenuScreen* self);
    void EndLogin();

    engine::ui::Signal<>::Id clickHandler_ = 0;
    bool loggingIn_ = false;
};
