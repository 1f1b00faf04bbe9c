/*
 * Gives start-up tests a headless game they step by hand, with network time, store SDK and
 * preferences replaced by local ones. SetUp clears the global state first, then points the
 * settings at the loopback server and installs the fake SDK and the UI hook; TearDown undoes this.
 * A test sets the fake answers, starts something and calls Until to step frames. The server
 * answers on its own thread, while the fake SDK calls back before its method returns.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Core/SceneLoader.h"
#include "Data/GameData.h"
#include "Misc/AppSettings.h"
#include "SystemModule/SaveSystem.h"
#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/net/WebClient.h"
#include "engine/prefs/Prefs.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/StoreSdk.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"
#include "support/EngineReset.h"
#include "net/Loopback.h"

// A store SDK whose answers the test sets: who is signed in, what a sign-in gives, and whether it
// answers at all. The cloud store is always empty.
class FakeStoreSdk : public engine::IStoreSdk {
public:
    enum class SignInAnswer { User, Cancelled, Never };

    std::optional<engine::StoreUser> current;
    SignInAnswer signInAnswer = SignInAnswer::User;
    std::string signInOpenId = "fresh-player";
    int signIns = 0;

    void Init(engine::StoreSdkConfig) override { initialized = true; }
    bool IsInitialized() const override { return initialized; }
    void CurrentUser(UserCallback done) override { done(current, ""); }
    void SignIn(UserCallback done) override {
        // Counted before the answer is chosen, so cancelled and unanswered sign-ins count too.
        ++signIns;
        if (signInAnswer == SignInAnswer::Never) return;
        if (signInAnswer == SignInAnswer::Cancelled) return done(std::nullopt, "sign-in cancelled");
        current = engine::StoreUser{signInOpenId, ""};
        done(current, "");
    }
    void FetchProfile(UserCallback done) override {
        if (!current) return done(std::nullopt, "no user is signed in");
        done(current, "");
    }
    void QueryFirst(const std::string&, const std::string&, const std::string&, ObjectCallback done) override {
        // No object and no error text means nothing was found, unlike Save, which gives a reason
        // for its refusal.
        done(std::nullopt, "");
    }
    void Save(engine::CloudObject, ObjectCallback done) override { done(std::nullopt, "not stored"); }

    bool initialized = false;
};

// Headless start-up on a fixed 1/60 s clock: a preference store in a temp folder, a fake store SDK and a
// network-time server on loopback whose reply the test sets.
class StartupTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        // Process id and test name keep tests that run side by side in separate folders; leftovers
        // under the same name are removed next.
        folder_ = std::filesystem::temp_directory_path() /
                  ("tolvane-startup-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::Prefs::SetDefaultFolder(folder_);
        // Comes before the setup below, because it would wipe the settings and frame hooks made
        // there.
        ResetAll();

        time_.server->Get("/rest/api3.do", [this](const httplib::Request&, httplib::Response& res) {
            // Runs on the server's thread, hence the atomics; a refused request is counted as
            // well.
            ++timeRequests;
            if (timeFails) {
                res.status = 503;
                return;
            }
            // With the default value the body is {"data":{"t":"1700000000000"}}: the time is a
            // string, not a number.
            res.set_content(R"({"data":{"t":")" + timeReplyMs + R"("}})", "application/json");
        });
        time_.Start();
        auto settings = Misc::AppSettings::Get();
        settings.timeServiceUrl = time_.Url("");
        settings.requestTimeoutSeconds = 2;
        Misc::AppSettings::Set(settings);
        engine::WebClient::Default().SetTimeout(2);
        engine::WebClient::PollEachFrame();
        auto sdk = std::make_unique<FakeStoreSdk>();
        // Keeps a plain pointer for the tests before ownership moves to the engine; use it only
        // until TearDown replaces the SDK.
        sdk_ = sdk.get();
        engine::SetStoreSdk(std::move(sdk));
        uiHook_ = engine::FrameHooks::Add(engine::FramePhase::Update, 100, "ui", [] {
            // Unscaled time keeps the panel moving even when the game's time scale is zero.
            engine::ui::UISystem::GetPanel().Update(engine::Time::UnscaledDeltaTime());
        });
    }
    void TearDown() override {
        ResetAll();
        engine::SetStoreSdk(nullptr);
        engine::Prefs::CloseDefault();
        std::filesystem::remove_all(folder_);
    }
    void ResetAll() {
        // Takes the scenes down while the game data and events their components use are still
        // there.
        ResetEngine();
        Misc::AppSettings::Reset();
        Data::GameData::Reset();
        SystemModule::SaveSystem::Reset();
        Core::EventSystem::Events::Reset();
        Core::RedDot::RedDotSystem::Reset();
    }

    // A stand-in main scene: a loader of its own and a marker to tell it by.
    static void RegisterMainScene() {
        engine::SceneManager::Register("MainScene", [](engine::Scene&) {
            Core::SceneLoader::AddTo(*engine::GameObject::Create("SceneLoader"));
            engine::GameObject::Create("Arrived");
        });
    }
    static bool Arrived() { return engine::SceneManager::ActiveScene().FindRoot("Arrived") != nullptr; }

    // One frame, with the network's replies taken in first.
    void Frame() {
        engine::WebClient::Default().Wait(1);
        engine::Frame::Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames until done holds, at most ten seconds of them.
    template <class Done>
    bool Until(Done done) {
        // Asks before each step, so a condition that already holds costs no frame; 600 steps of
        // 1/60 s make the ten seconds. It is asked once more for the result, so done must not
        // change anything.
        for (int i = 0; i < 600 && !done(); ++i)
            Frame();
        return done();
    }

    std::filesystem::path folder_;
    Loopback<> time_;
    std::atomic<int> timeRequests{0};
    std::atomic<bool> timeFails{false};
    // Milliseconds as text; set it before the load starts, since the server's thread reads it
    // without a lock.
    std::string timeReplyMs = "1700000000000";
    FakeStoreSdk* sdk_ = nullptr;
    engine::FrameHooks::HookId uiHook_ = 0;
};
