/*
 * Presses the login button of the main menu and follows the sign-in until the screen is idle
 * again. Most cases use the fake store SDK, whose prepared answer decides between an earlier
 * player, a cancelled sheet and no answer at all. The others run the real HTTP SDK with its sheet,
 * once against a port that stays silent and once against a small local store. Login runs over
 * frames, so the tests press first and then step frames until it is done.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "Core/SceneLoader.h"
#include "StartupTestSupport.h"
#include "UI/MainMenuScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/HttpStoreSdk.h"
#include "engine/sdk/SignInSheet.h"
#include "engine/ui/Button.h"

namespace {

using Core::SceneLoader;

// A loopback port that takes connections and never answers them.
class SilentPort {
public:
    // Binding to port 0 lets the system choose a free port, and getsockname reads back which one
    // it was. The system completes connections on a listening socket even though accept is never
    // called, so a client connects and then waits for a reply that does not come.
    SilentPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t length = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentPort() { ::close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

class LoginTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        loader = SceneLoader::AddTo(*engine::GameObject::Create("SceneLoader"));
    }
    // Any prepared SDK state has to be set before this call, because the frame run here already
    // initializes the SDK.
    void Open() {
        screen = MainMenuScreen::AddTo(*engine::GameObject::Create("MainMenuScreen"));
        Frame();
    }
    void Press() { screen->storeLoginBtn->Click(); }
    bool Done() const { return !screen->LoggingIn(); }

    SceneLoader* loader = nullptr;
    MainMenuScreen* screen = nullptr;
};

TEST_F(LoginTest, APlayerSignedInEarlierGoesStraightToTheMainScene) {
    // With a current user present the sheet is skipped, which the sign-in count of zero below
    // confirms.
    sdk_->current = engine::StoreUser{"earlier-player", ""};
    Open();
    EXPECT_TRUE(sdk_->initialized);
    Press();
    // The button is off from the press itself, before any frame has run, and comes back once the
    // login is done.
    EXPECT_FALSE(screen->storeLoginBtn->EnabledSelf());
    ASSERT_TRUE(Until([&] { return Done(); }));
    EXPECT_EQ(sdk_->signIns, 0);
    EXPECT_EQ(screen->storeOpenId, "earlier-player");
    EXPECT_TRUE(loader->isLoading);
    EXPECT_EQ(loader->playerId, "earlier-player");
    EXPECT_TRUE(screen->storeLoginBtn->EnabledSelf());
}

TEST_F(LoginTest, ACancelledSignInEnablesTheButtonAndChangesNothing) {
    sdk_->signInAnswer = FakeStoreSdk::SignInAnswer::Cancelled;
    Open();
    Press();
    ASSERT_TRUE(Until([&] { return Done(); }));
    EXPECT_EQ(sdk_->signIns, 1);
    EXPECT_TRUE(screen->storeOpenId.empty());
    EXPECT_FALSE(loader->isLoading);
    EXPECT_TRUE(screen->storeLoginBtn->EnabledSelf());
}

TEST_F(LoginTest, APressWhileALoginRunsHasNoEffect) {
    // An SDK that never answers keeps the first login open, so the second press is sure to fall
    // into it.
    sdk_->signInAnswer = FakeStoreSdk::SignInAnswer::Never;
    Open();
    Press();
    Frames(3);
    Press();
    Frames(3);
    EXPECT_EQ(sdk_->signIns, 1);
    EXPECT_FALSE(screen->storeLoginBtn->EnabledSelf());
}

// The real SDK with its sheet: the player confirms, and the store never answers.
TEST_F(LoginTest, ASignInTheStoreNeverAnswersEndsWithTheWebClientTimeOut) {
    SilentPort store;
    // XDG_DATA_HOME is the base of per-user data on Linux. Pointing it at the test's folder keeps
    // the run apart from the data of whoever starts it.
    setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    auto settings = Misc::AppSettings::Get();
    settings.storeServerUrl = store.Url();
    Misc::AppSettings::Set(settings);
    // Half a second keeps the wait short. This time-out is what ends the login, since the store
    // accepts the connection and then says nothing.
    engine::WebClient::Default().SetTimeout(0.5);
    engine::SetStoreSdk(std::make_unique<engine::HttpStoreSdk>());
    Open();
    Press();
    // The sheet has to be up before its confirm button can be clicked. It closes on the click,
    // while the request is still under way.
    ASSERT_TRUE(Until([] { return engine::SignInSheet::IsShown(); }));
    engine::SignInSheet::ConfirmButton()->Click();
    EXPECT_FALSE(engine::SignInSheet::IsShown());
    ASSERT_TRUE(Until([&] { return Done(); }));
    EXPECT_TRUE(screen->storeLoginBtn->EnabledSelf());
    EXPECT_FALSE(loader->isLoading);
    unsetenv("XDG_DATA_HOME");
}

// The SDK's sheet against a store on loopback: confirm signs in and keeps the session, cancel does not.
TEST_F(StartupTest, TheSignInSheetConfirmsOrCancels) {
    Loopback<> store;
    // The route is registered before the server starts, so the first request already finds it.
    store.server->Post("/store/v1/signin", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"openId":"sheet-player","sessionToken":"token-1"})", "application/json");
    });
    store.Start();
    engine::HttpStoreSdk sdk;
    engine::StoreSdkConfig config;
    config.serverUrl = store.Url("");
    config.dataFolder = folder_ / "sdk";
    config.signInSheet = true;
    sdk.Init(config);

    struct Case {
        bool confirm;
        std::optional<std::string> openId;
        std::string error;
    };
    // Cancel comes first, so no session from a confirmed sign-in exists yet when it runs. It
    // yields no user and the cancel text as its error, while confirm yields the user and an empty
    // error.
    const Case cases[] = {{false, std::nullopt, std::string(engine::IStoreSdk::SignInCancelled)},
                          {true, "sheet-player", ""}};
    for (const auto& c : cases) {
        bool answered = false;
        std::optional<engine::StoreUser> user;
        std::string error;
        // The callback writes into locals of this loop pass by reference, so the pass waits for
        // the answer before it moves on.
        sdk.SignIn([&](std::optional<engine::StoreUser> u, const std::string& e) {
            user = std::move(u);
            error = e;
            answered = true;
        });
        ASSERT_TRUE(engine::SignInSheet::IsShown());
        EXPECT_FALSE(answered) << "nothing happens before the player chooses";
        (c.confirm ? engine::SignInSheet::ConfirmButton() : engine::SignInSheet::CancelButton())->Click();
        ASSERT_TRUE(Until([&] { return answered; }));
        EXPECT_EQ(user ? std::optional(user->openId) : std::nullopt, c.openId);
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(engine::SignInSheet::IsShown());
    }
    // The confirmed sign-in must have left its session on disk.
    EXPECT_TRUE(std::filesystem::exists(config.dataFolder / engine::HttpStoreSdk::SessionFileName));
}

}  // namespace
