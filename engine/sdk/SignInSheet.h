#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::ui {
class Button;
class Element;
}  // namespace engine::ui

namespace engine {

// The store's own sign-in sheet, as a store SDK shows it over the game: the device's local account and a
// confirm and a cancel button. It is drawn by the SDK layer on the UI panel, above every game document.
class SignInSheet {
public:
    // Called once: true when the player confirmed, false when they cancelled.
    using Answer = std::function<void(bool confirmed)>;

    static constexpr int sortOrder = 5000;
    static constexpr std::string_view confirmText = "登录";
    static constexpr std::string_view cancelText = "取消";

    // Shows the sheet for the account; a sheet already shown is answered as cancelled first.
    static void Show(std::string account, Answer answer);
    static bool IsShown();
    // Takes the sheet down without an answer (the SDK going away).
    static void Dismiss();

    // The sheet's parts while it is shown, else null (for scripted runs and tests).
    static ui::Element* Root();
    static ui::Button* ConfirmButton();
    static ui::Button* CancelButton();

    // The device's account name: the user the game runs as.
    static std::string LocalAccount();
};

}  // namespace engine
