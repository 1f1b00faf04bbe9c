/*
 * Runs a scene change as a chain of steps. Load records the target and fades the overlay in, and
 * the end of the fade calls RealLoad. With a player id that fetches the time and runs LoadSave,
 * which goes on to LoadScene; without one it goes to LoadScene directly. isLoading stays set from
 * Load until the new scene completes, failures included, and a retry enters again at RealLoad with
 * the same target and player.
 */
#include "Core/SceneLoader.h"

#include "Api/TimeAPI.h"
#include "Misc/LogUtil.h"
#include "SystemModule/SaveManager.h"
#include "UI/Library/LibraryElements.h"
#include "UI/Library/MessageBox.h"
#include "UI/TransitionScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIDocument.h"

namespace Core {

SceneLoader* SceneLoader::AddTo(engine::GameObject& owner) {
    Tolvane::UI::Library::RegisterLibraryElements();
    // The overlay and the box first, so the loader finds them when it is made, even on a live object.
    auto* overlay = TransitionScreen::AddTo(owner, nullptr);
    // Above the overlay, which stays covered while the box is up.
    owner.AddComponent<engine::ui::UIDocument>(kFailureDocument, 1100);
    auto* loader = owner.AddComponent<SceneLoader>(overlay);
    // The overlay is made before the loader, so it starts without an event and is given the
    // loader's here.
    overlay->SetLoadingSucceeded(&loader->LoadingSucceeded);
    return loader;
}

void SceneLoader::OnCreate() {
    Singleton<SceneLoader>::OnCreate();
    for (auto* document : Owner().GetComponents<engine::ui::UIDocument>()) {
        // The owner can carry other documents, so the failure box is looked up only in the one
        // made from its own template.
        if (document->TemplateName() != kFailureDocument) continue;
        failureBox_ = document->Root().Q<Tolvane::UI::Library::MessageBox>();
        // The box is held as a raw pointer, and this token tells Fail whether the document's root
        // still lives before the pointer is used.
        failureBoxLife_ = document->Root().LifeToken();
    }
}

void SceneLoader::OnEnable() {
    if (transitionScreen) transitionScreen->FadeInComplete.Add(this, &SceneLoader::RealLoad);
}

void SceneLoader::OnDisable() {
    if (transitionScreen) transitionScreen->FadeInComplete.Remove(this, &SceneLoader::RealLoad);
}

void SceneLoader::Load(SceneEnum scene, std::optional<std::string> id, std::optional<std::string> showText) {
    if (isLoading) return;
    playerId = std::move(id);
    sceneEnum = scene;
    isLoading = true;
    // Without an overlay no fade will ever complete to call RealLoad, so it is called here.
    if (!transitionScreen) {
        RealLoad();
        return;
    }
    transitionScreen->FadeIn(showText ? std::optional<std::string_view>(*showText) : std::nullopt);
}

void SceneLoader::RealLoad() {
    if (!playerId) {
        StartRoutine(LoadScene(this));
        return;
    }
    // The reply comes later, when the loader may be gone, so both handlers test this reference
    // before using it.
    const engine::Ref<SceneLoader> self(this);
    const std::string id = *playerId;
    const std::string url = Api::TimeAPI::unixUrl();
    Api::TimeAPI::GetNowUnixTime().Send(
        [self, id](const nlohmann::ordered_json& reply) {
            if (!self) return;
            const auto seconds = Api::TimeAPI::ReadUnixSeconds(reply);
            if (!seconds) {
                LogUtil::Error("the network time reply holds no time");
                return self->Fail(std::string(timeFailedText));
            }
            self->StartRoutine(LoadSave(self.Get(), id, *seconds));
        },
        [self, url](const std::string& why) {
            LogUtil::Error("cannot reach the network time service at " + url +
                           (why.empty() ? std::string() : " (" + why + ")") +
                           "; is tolvane-services running?");
            if (self) self->Fail(std::string(timeFailedText));
        },
        nullptr);
}

// The id is taken by value because the routine outlives the call that starts it; a reference could
// dangle after the first wait.
engine::Routine SceneLoader::LoadSave(SceneLoader* self, std::string id, double serverTime) {
    auto* saves = SystemModule::SaveManager::Instance();
    if (!saves) {
        self->Fail(std::string(saveFailedText) + "no save manager in the scene");
        co_return;
    }
    // The load reports its outcome through this object, which is read only after the wait below
    // has ended.
    auto result = std::make_shared<SystemModule::SaveManager::LoadResult>();
    co_await saves->Load(id, serverTime, result);
    if (!result->ok) {
        self->Fail(std::string(saveFailedText) + result->error);
        co_return;
    }
    self->StartRoutine(LoadScene(self));
}

engine::Routine SceneLoader::LoadScene(SceneLoader* self) {
    std::shared_ptr<engine::SceneLoadOperation> operation;
    try {
        operation = engine::SceneManager::LoadAsync(SceneName(self->sceneEnum));
    } catch (const std::exception& e) {
        // An exception from starting the load is turned into the failure box, so the player can
        // retry.
        self->Fail(std::string(sceneFailedText) + e.what());
        co_return;
    }
    // Activation is held back until progress reaches 0.9, so the new scene cannot take over while
    // most of it is still loading.
    operation->SetAllowActivation(false);
    self->loadingOperation = operation;
    while (operation->Progress() < 0.9f)
        co_await engine::NextFrame();
    operation->SetAllowActivation(true);
    // Only completion frees the loader for another Load; until then further calls return at once.
    operation->OnCompleted(*self, [self] {
        self->loadingOperation.reset();
        self->isLoading = false;
    });
}

void SceneLoader::Fail(std::string message) {
    LogUtil::Error("the scene change stopped: " + message);
    if (!failureBox_ || failureBoxLife_.expired()) return;
    const engine::Ref<SceneLoader> self(this);
    failureBox_->Alert(failedTitle, message, retryText, [self] {
        // The retry skips Load, which would return at once as isLoading is still set, and the
        // fade, as the screen is already covered. With a player id the time is fetched afresh, so
        // the save is not loaded with an old one.
        if (self) self->RealLoad();
    });
}

}  // namespace Core
