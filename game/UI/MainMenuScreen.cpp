/*
 * Runs the title screen's sign-in, from the button press to the change of scene. A press starts
 * Login, which waits for StoreLogin; that asks the SDK in up to three steps and leaves an open id
 * in a shared optional, or leaves it empty. Login then stores the id and passes it to the scene
 * loader. The flag loggingIn_ and the button's enabled state move together, so a second press
 * during a login does nothing.
 */
#include "UI/MainMenuScreen.h"

#include <stdexcept>

#include "Core/SceneLoader.h"
#include "Misc/EncryptUtil.h"
#include "Misc/InfoConst.h"
#include "Misc/LogUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/StoreSdk.h"
#include "engine/ui/UIDocument.h"

namespace {

// One SDK call awaited by a routine; the SDK may answer at once or frames later.
struct UserReply {
    // Kept apart from user, because an answer without a user is still an answer and must end the
    // wait.
    bool done = false;
    std::optional<engine::StoreUser> user;
    std::string error;
};

// The callback shares ownership of the reply, so an answer that arrives after the routine has gone
// still has somewhere to write. done is set last, once user and error are filled in.
engine::IStoreSdk::UserCallback Into(std::shared_ptr<UserReply> reply) {
    return [reply](std::optional<engine::StoreUser> user, const std::string& error) {
        reply->user = std::move(user);
        reply->error = error;
        reply->done = true;
    };
}

engine::WaitAwaiter Answered(const std::shared_ptr<UserReply>& reply) {
    return engine::WaitUntil([reply] { return reply->done; });
}

}  // namespace

// The document goes on first, since OnCreate looks for it on the same object and throws without
// it.
MainMenuScreen* MainMenuScreen::AddTo(engine::GameObject& owner, int sortOrder) {
    owner.AddComponent<engine::ui::UIDocument>(kDocument, sortOrder);
    return owner.AddComponent<MainMenuScreen>();
}

void MainMenuScreen::OnCreate() {
    auto* document = Owner().GetComponent<engine::ui::UIDocument>();
    if (!document) throw std::runtime_error("MainMenuScreen: no layout document on its object");
    storeLoginBtn = document->Root().Q<engine::ui::Button>();
    if (!storeLoginBtn) throw std::runtime_error("ui/MainMenuScreen.xml has no button");
    InitStoreSDK();
}

void MainMenuScreen::InitStoreSDK() {
    // The one SDK object serves the sign-in and the cloud object store alike.
    engine::StoreSdk().Init(Misc::InfoConst::StoreSdkConfig());
}

void MainMenuScreen::OnEnable() {
    clickHandler_ = storeLoginBtn->onClick.Add([this] { LoginBtnClick(); });
    // A login cut off by a disable left the button off.
    if (!loggingIn_) storeLoginBtn->SetEnabled(true);
}

void MainMenuScreen::OnDisable() {
    storeLoginBtn->onClick.Remove(clickHandler_);
    clickHandler_ = 0;
    loggingIn_ = false;
}

// Flag and button are set before the routine starts, so EndLogin has the last word whenever it
// comes. A routine that cannot start ends the login here.
void MainMenuScreen::LoginBtnClick() {
    if (loggingIn_) return;
    storeLoginBtn->SetEnabled(false);
    loggingIn_ = true;
    if (!StartRoutine(Login(this))) EndLogin();
}

void MainMenuScreen::EndLogin() {
    loggingIn_ = false;
    storeLoginBtn->SetEnabled(true);
}

engine::Routine MainMenuScreen::Login(MainMenuScreen* self) {
    auto openId = std::make_shared<std::optional<std::string>>();
    co_await StoreLogin(openId);
    // An id of blanks only counts as no id. A missing loader is only logged, so EndLogin is still
    // reached.
    if (*openId && !Misc::EncryptUtil::Trim(**openId).empty()) {
        self->storeOpenId = **openId;
        if (auto* loader = Core::SceneLoader::Instance())
            loader->Load(Core::SceneEnum::MainScene, self->storeOpenId);
        else
            LogUtil::Error("login: the title scene has no scene loader");
    }
    self->EndLogin();
}

// Each early return leaves openId empty, which Login reads as failure. Each SDK call gets its own
// UserReply, as a used one already has done set and would end the next wait at once.
engine::Routine MainMenuScreen::StoreLogin(std::shared_ptr<std::optional<std::string>> openId) {
    auto& sdk = engine::StoreSdk();
    auto current = std::make_shared<UserReply>();
    sdk.CurrentUser(Into(current));
    co_await Answered(current);

    auto signIn = std::make_shared<UserReply>();
    if (!current->user) {
        sdk.SignIn(Into(signIn));
        co_await Answered(signIn);
        // A sign-in that ends with neither user nor error text is passed over without a log line.
        if (!signIn->user) {
            if (!signIn->error.empty()) LogUtil::Warn("store sign-in ended without a user: " + signIn->error);
            co_return;
        }
    }
    auto profile = std::make_shared<UserReply>();
    sdk.FetchProfile(Into(profile));
    co_await Answered(profile);
    if (!profile->user || profile->user->openId.empty()) {
        LogUtil::Warn("the store profile could not be read: " + profile->error);
        co_return;
    }
    *openId = profile->user->openId;
}

void MainMenuScreen::OnAgeComplianceResult(int code) {
    if (code != ageComplianceEnterCode || storeOpenId.empty()) return;
    if (auto* loader = Core::SceneLoader::Instance()) loader->Load(Core::SceneEnum::MainScene, storeOpenId);
}
