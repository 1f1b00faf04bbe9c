// The stand-in server inside the test process: stopping at any moment, and what it refuses to store.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "Misc/AppSettings.h"
#include "ServicesServer.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace std::chrono_literals;

// Runs the server inside the test process, with Listen blocking on a task of its own while the
// test sends requests from the main thread.
class ServerLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // The order matters: Stop lets Listen return, the wait sees the task end, and only then
        // may the server be destroyed, since the task still uses it. server_ is null in a test
        // that makes its own servers.
        if (server_) {
            server_->Stop();
            if (listen_.valid()) listen_.wait();
        }
        server_.reset();
        fs::remove_all(folder_);
    }

    services::ServicesConfig Config() const {
        const auto& s = Misc::AppSettings::Get();
        services::ServicesConfig config;
        config.clientId = s.storeClientId;
        config.clientToken = s.storeClientToken;
        config.dataFile = folder_ / "services.sqlite";
        return config;
    }
    void Start(services::ServicesConfig config) {
        server_ = std::make_unique<services::ServicesServer>(std::move(config));
        // Port 0 lets the system choose a free port. Binding before the task starts means port_ is
        // known when Start returns.
        port_ = server_->Bind(0);
        ASSERT_GT(port_, 0);
        listen_ = std::async(std::launch::async, [this] { server_->Listen(); });
    }
    httplib::Headers Client(const std::string& session = "") const {
        const auto& s = Misc::AppSettings::Get();
        httplib::Headers h{{"X-Client-Id", s.storeClientId}, {"X-Client-Token", s.storeClientToken}};
        // Without a session the header is left out, as for a sign-in.
        if (!session.empty()) h.emplace("Authorization", "Bearer " + session);
        return h;
    }
    // Status and body; status 0 when there was no reply.
    std::pair<int, Json> Post(const std::string& path, const httplib::Headers& headers, const Json& body) {
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(10, 0);
        auto r = client.Post(path.c_str(), headers, body.dump(), "application/json");
        if (!r) return {0, Json()};
        // Parsing without exceptions lets a test still see the status when the body is not JSON.
        return {r->status, Json::parse(r->body, nullptr, false)};
    }
    // Gives the open id and the session token, or two empty strings when the sign-in was refused.
    std::pair<std::string, std::string> SignIn() {
        auto [status, reply] = Post("/store/v1/signin", Client(), Json::object());
        if (status != 200) return {};
        return {reply["openId"], reply["sessionToken"]};
    }
    // bytes is the length of the data text alone; the player id and field names come on top, so
    // the sizes used below keep some distance from the limit.
    std::pair<int, Json> StoreSave(const std::pair<std::string, std::string>& account, std::size_t bytes) {
        return Post("/store/v1/classes/SaveData", Client(account.second),
                    Json{{"fields", {{"playerId", account.first}, {"data", std::string(bytes, 'x')}}}});
    }

    fs::path folder_ = fs::temp_directory_path() /
                       ("tolvane-server-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<services::ServicesServer> server_;
    std::future<void> listen_;
    int port_ = 0;
};

// A stop that came before the server ran was lost: the service then served on, and the test helper that
// had sent SIGTERM waited for ever.
TEST_F(ServerLimitsTest, AStopAtAnyMomentEndsTheServer) {
    services::ServicesServer early(Config());
    ASSERT_GT(early.Bind(0), 0);
    early.Stop();
    auto listen = std::async(std::launch::async, [&] { early.Listen(); });
    // The wait has a limit so that a lost stop shows up as a failure and not as a hang.
    const bool ended = listen.wait_for(5s) == std::future_status::ready;
    EXPECT_TRUE(ended) << "Listen went on after an early Stop";
    if (!ended) early.Stop();  // the server runs now, so this one ends it
    listen.wait();

    // The fixed seed repeats the same delays on each run. They range from 0 to 299 microseconds,
    // so that stops can fall before, during and after the start of Listen.
    std::mt19937 random(7);
    for (int i = 0; i < 40; ++i) {
        services::ServicesServer server(Config());
        ASSERT_GT(server.Bind(0), 0);
        auto serving = std::async(std::launch::async, [&] { server.Listen(); });
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 300));
        server.Stop();
        ASSERT_EQ(serving.wait_for(5s), std::future_status::ready) << "round " << i;
    }
}

TEST_F(ServerLimitsTest, NewAccountsPerMinuteAreCapped) {
    auto config = Config();
    config.limits.accountsPerMinute = 3;
    Start(std::move(config));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(SignIn().first.empty()) << i;
    // Posted directly because SignIn drops the status and the message, which are what this fourth
    // request is about.
    auto [status, reply] = Post("/store/v1/signin", Client(), Json::object());
    EXPECT_EQ(status, 429);
    EXPECT_NE(reply["message"].get<std::string>().find("too many new accounts"), std::string::npos);
}

TEST_F(ServerLimitsTest, OnePlayersObjectsAndTheDataFileAreCapped) {
    auto config = Config();
    config.limits.playerBytes = 20000;
    config.limits.dataFileBytes = 200000;
    Start(std::move(config));
    const auto a = SignIn();
    ASSERT_FALSE(a.first.empty());
    // If both saves were added up, 15,000 + 19,000 would pass the 20,000 limit and the second
    // would be refused. The 25,000 one is too large by itself.
    EXPECT_EQ(StoreSave(a, 15000).first, 200);
    EXPECT_EQ(StoreSave(a, 19000).first, 200);  // replacing the object counts only the new fields
    auto [status, reply] = StoreSave(a, 25000);
    EXPECT_EQ(status, 413);
    EXPECT_NE(reply["message"].get<std::string>().find("at most 20000 bytes"), std::string::npos) << reply;

    // Many players of 19 kB each fill the file; then nothing more is stored and no account is made.
    int stored = 0, full = 0;
    // Fifteen players of 19,000 bytes make 285,000, well over the 200,000 allowed, so the file
    // must fill before the loop runs out.
    for (int i = 0; i < 15 && !full; ++i) {
        auto [signIn, account] = Post("/store/v1/signin", Client(), Json::object());
        if (signIn == 507) {
            ++full;
            break;
        }
        ASSERT_EQ(signIn, 200);
        auto [code, body] = StoreSave({account["openId"], account["sessionToken"]}, 19000);
        if (code == 200) ++stored;
        // A player over its own limit also gets 413, so the message decides whether it was the
        // file that was full.
        if (code == 413 && body["message"] == "the service's storage is full") ++full;
    }
    // Several players must fit first; otherwise a server that refused everything from the start
    // would pass.
    EXPECT_GT(stored, 3);
    EXPECT_EQ(full, 1);
}

}  // namespace
