/*
 * Tests the service from outside, as a child process reached over HTTP: network time, signed gift
 * codes and the cloud store. Each test gets a fresh service with a folder of its own and one web
 * client, and the helpers turn the client's callbacks into blocking calls by pumping it until the
 * answer is in. Gift requests are signed here the way a client signs them, and the refusal tests
 * then spoil one part at a time. The cloud tests put store SDK objects on the same client and
 * service, with separate local paths standing for separate players.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Misc/AppSettings.h"
#include "Misc/EncryptUtil.h"
#include "engine/net/WebClient.h"
#include "engine/sdk/HttpStoreSdk.h"
#include "services/ServicesProcess.h"

namespace {

namespace fs = std::filesystem;
using engine::WebOutcome;
using engine::WebResponse;
using Json = nlohmann::json;

long long NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The three parts are joined without separators: stamp 1800000000, nonce "N1" and id "abc" are
// hashed as "1800000000N1abc".
std::string Sign(long long timestamp, const std::string& nonce, const std::string& clientId) {
    return Misc::EncryptUtil::Sha1Hex(std::to_string(timestamp) + nonce + clientId);
}

class ServicesTest : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    static fs::path Folder() {
        return fs::temp_directory_path() / ("tolvane-services-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void SetUp() override {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The temporary stream is closed when this statement ends, so the codes are on disk before
        // the service starts.
        std::ofstream(folder_ / "codes.json") << R"({"codes":[
            {"code":"GEMS","content":[{"name":2,"number":10},{"name":2,"number":20}]},
            {"code":"RUNES","content":[{"name":4,"number":3}]}]})";
        // The constructor returns only after the service has printed its port, so requests can
        // follow at once; it throws when the service does not start.
        services_ = std::make_unique<ServicesProcess>(
            folder_, std::vector<std::string>{"--codes", (folder_ / "codes.json").string()});
    }
    void TearDown() override {
        // Closing the client's kept-alive connections first lets the server stop at once.
        clientOwner_.reset();
        // Ends the child before its data folder is deleted. client_ refers to a destroyed object
        // by now and must not be used here.
        services_.reset();
        fs::remove_all(folder_);
    }

    // When no reply comes, Pump records the failure and the caller gets a default response.
    WebResponse Fetch(engine::WebRequest request) {
        WebResponse result;
        bool done = false;
        client_.Send(std::move(request), [&](const WebResponse& r) {
            result = r;
            done = true;
        });
        Pump([&] { return done; });
        return result;
    }
    template <class Done>
    void Pump(Done done) {
        // done is checked before each round, so an answer that is already there costs no wait. The
        // bound makes a missing answer fail the test; the assertion below is also why Pump has to
        // return void.
        for (int i = 0; i < 1000 && !done(); ++i) {
            client_.Wait(20);
            client_.Poll();
        }
        ASSERT_TRUE(done());
    }

    // Every request has a nonce of its own unless one is given, as a client draws them.
    Json Gift(const std::string& code, const std::string& player, Json timestamp, std::string clientId = "",
              std::string sign = "", std::string nonce = "") {
        const auto& settings = Misc::AppSettings::Get();
        if (clientId.empty()) clientId = settings.storeClientId;
        // Nonces run N1, N2 and so on. The service takes a nonce only once within its time window,
        // so a fixed one would have the second request refused.
        if (nonce.empty()) nonce = "N" + std::to_string(++nonces_);
        // Works only for a stamp that fits a signed 64-bit number; a caller with any other stamp
        // has to pass its own sign.
        if (sign.empty()) sign = Sign(timestamp.get<long long>(), nonce, clientId);
        Json body = {{"client_id", clientId}, {"gift_code", code}, {"character_id", player},
                     {"nonce_str", nonce},    {"sign", sign},      {"timestamp", timestamp}};
        auto r = Fetch({"POST",
                        services_->Url() + "/api/v1.0/cdk/game/submit-simple",
                        {{"Content-Type", "application/json"}},
                        body.dump()});
        Json reply = Json::parse(r.body, nullptr, false);
        // Kept beside the service's own fields so that one value carries both the HTTP status and
        // the error code.
        reply["httpStatus"] = r.status;
        return reply;
    }

    fs::path folder_ = Folder();
    int nonces_ = 0;
    std::unique_ptr<ServicesProcess> services_;
    // Held by pointer so that TearDown can destroy the client before the service. It must stay
    // declared above client_, which is bound to it during construction.
    std::unique_ptr<engine::WebClient> clientOwner_ = std::make_unique<engine::WebClient>();
    engine::WebClient& client_ = *clientOwner_;
};

TEST_F(ServicesTest, NetworkTimeIsMillisecondsAsText) {
    auto r =
        Fetch({"GET", services_->Url() + "/rest/api3.do?api=mtop.common.getTimestamp", {}, std::nullopt});
    ASSERT_EQ(r.outcome, WebOutcome::Success);
    const auto reply = Json::parse(r.body);
    ASSERT_TRUE(reply["data"]["t"].is_string());
    // The text is in milliseconds, so 1800000000123 becomes 1800000000 before it is compared with
    // seconds. A service that sent seconds would miss the 60 s tolerance by far.
    const long long ms = std::stoll(reply["data"]["t"].get<std::string>());
    EXPECT_LT(std::llabs(ms / 1000 - NowSeconds()), 60);
    EXPECT_EQ(Fetch({"GET", services_->Url() + "/rest/api3.do?api=other", {}, std::nullopt}).outcome,
              WebOutcome::ProtocolError);
}

TEST_F(ServicesTest, GiftRepliesAreSignedAndEachCodeServesAPlayerOnce) {
    const auto& clientId = Misc::AppSettings::Get().storeClientId;
    const Json first = Gift("GEMS", "player-a", NowSeconds());
    EXPECT_EQ(first["error"], 0);
    EXPECT_EQ(first["content_obj"], Json::parse(R"([{"name":2,"number":10},{"name":2,"number":20}])"));
    // Recomputed from the stamp and nonce in the reply, so the check holds whether the service
    // echoes them or draws its own.
    EXPECT_EQ(first["sign"], Sign(first["timestamp"], first["nonce_str"], clientId));
    EXPECT_LE(std::llabs(first["timestamp"].get<long long>() - NowSeconds()), 60);

    // 1002 means this player has already used the code. Another player can still redeem it, and
    // the spaces around the code in the next request are ignored.
    EXPECT_EQ(Gift("GEMS", "player-a", NowSeconds())["error"], 1002);
    EXPECT_EQ(Gift(" GEMS ", "player-b", NowSeconds())["error"], 0);
    const Json unknown = Gift("NOPE", "player-a", NowSeconds());
    EXPECT_EQ(unknown["error"], 1001);
    // A refusal for an unknown code is signed as well, so the client can check it like a success.
    EXPECT_EQ(unknown["sign"], Sign(unknown["timestamp"], unknown["nonce_str"], clientId));
}

TEST_F(ServicesTest, GiftRequestsWithoutAValidSignatureAreRefused) {
    const auto& clientId = Misc::AppSettings::Get().storeClientId;
    struct Case {
        const char* what;
        Json reply;
    };
    // Each request is sent while the array is being built. Apart from the first, they carry a sign
    // that matches their own stamp, nonce and client id, so the refusal has to come from the age,
    // the unknown client id or the empty player.
    const Case cases[] = {
        {"bad sign", Gift("GEMS", "p", NowSeconds(), clientId, std::string(40, '0'))},
        {"stale", Gift("GEMS", "p", NowSeconds() - 3600)},
        {"other client", Gift("GEMS", "p", NowSeconds(), "aaaaaaaaaaaaaaaaaa")},
        {"no player", Gift("GEMS", "", NowSeconds())},
    };
    for (const auto& c : cases) {
        EXPECT_GE(c.reply["httpStatus"].get<int>(), 400) << c.what;
        EXPECT_TRUE(c.reply["message"].is_string()) << c.what;
        EXPECT_FALSE(c.reply.contains("content_obj")) << c.what;
    }
    EXPECT_EQ(Gift("GEMS", "p", NowSeconds())["error"], 0);  // none of the refusals used the code up
}

// Anyone can sign (the client id is public): stamps at the 64-bit limits once overflowed the age check.
TEST_F(ServicesTest, GiftStampsAtTheIntegerLimitsAreRefusedAsStale) {
    // Subtracting either end of the signed range, or a value 100 above the minimum, from the
    // current time can overflow. The last stamp is the unsigned maximum, which does not fit a
    // signed number at all.
    for (Json stamp : {Json(INT64_MIN), Json(INT64_MAX), Json(INT64_MIN + 100), Json(18446744073709551615ull)}) {
        const std::string nonce = "L" + std::to_string(++nonces_);
        // The unsigned stamp cannot be converted for signing, so it gets a filler of the right
        // length. Handing the sign to Gift also keeps Gift from trying the conversion.
        const std::string sign =
            stamp.is_number_unsigned() ? std::string(40, '0') : Sign(stamp.get<long long>(), nonce,
                                                                     Misc::AppSettings::Get().storeClientId);
        const Json reply = Gift("GEMS", "p", stamp, "", sign, nonce);
        EXPECT_EQ(reply["httpStatus"], 403) << stamp;
        EXPECT_FALSE(reply.contains("content_obj")) << stamp;
    }
    EXPECT_EQ(Gift("GEMS", "p", NowSeconds())["error"], 0);  // the service still serves
}

// The signature covers neither the code nor the player: a captured request re-sent with others is refused.
TEST_F(ServicesTest, AGiftNonceIsTakenOnceWithinTheWindow) {
    const long long now = NowSeconds();
    const std::string clientId = Misc::AppSettings::Get().storeClientId;
    const std::string sign = Sign(now, "CAPTD", clientId);
    // The code does not exist, yet the request was validly signed, so its nonce is used up all the
    // same.
    EXPECT_EQ(Gift("NOPE", "player-a", now, clientId, sign, "CAPTD")["error"], 1001);
    // Code and player would be accepted, as the last line of the test shows; only the repeated
    // nonce can cause this refusal.
    const Json replay = Gift("GEMS", "player-b", now, clientId, sign, "CAPTD");
    EXPECT_EQ(replay["httpStatus"], 403);
    EXPECT_EQ(replay["message"], "请求已使用");
    EXPECT_EQ(Gift("GEMS", "player-b", now)["error"], 0);  // a fresh nonce goes through
}

class CloudStoreTest : public ServicesTest {
protected:
    // name chooses the local path where the SDK keeps its state: the same name continues as the
    // same player, another name starts a new one. An empty token means the configured one.
    std::unique_ptr<engine::HttpStoreSdk> Sdk(const std::string& name, std::string token = "") {
        const auto& s = Misc::AppSettings::Get();
        auto sdk = std::make_unique<engine::HttpStoreSdk>(client_);
        sdk->Init({s.storeClientId, token.empty() ? s.storeClientToken : token, services_->Url(), "CN",
                   folder_ / name});
        return sdk;
    }
    // Returns an empty string when the sign-in was refused.
    std::string SignIn(engine::IStoreSdk& sdk) {
        std::optional<engine::StoreUser> user;
        bool done = false;
        sdk.SignIn([&](std::optional<engine::StoreUser> u, const std::string&) {
            user = std::move(u);
            done = true;
        });
        Pump([&] { return done; });
        return user ? user->openId : "";
    }
    // Both members empty means that nothing was found, which is not an error; a refusal leaves
    // object empty and fills error.
    struct Result {
        std::optional<engine::CloudObject> object;
        std::string error;
    };
    Result Query(engine::IStoreSdk& sdk, const std::string& player) {
        Result result;
        bool done = false;
        sdk.QueryFirst("SaveData", "playerId", player,
                       [&](std::optional<engine::CloudObject> o, const std::string& e) {
                           result = {std::move(o), e};
                           done = true;
                       });
        Pump([&] { return done; });
        return result;
    }
    Result Save(engine::IStoreSdk& sdk, engine::CloudObject object) {
        Result result;
        bool done = false;
        sdk.Save(std::move(object), [&](std::optional<engine::CloudObject> o, const std::string& e) {
            result = {std::move(o), e};
            done = true;
        });
        Pump([&] { return done; });
        return result;
    }
};

TEST_F(CloudStoreTest, SignInGivesAnOpenIdThatLastsAcrossRuns) {
    auto sdk = Sdk("a");
    bool none = false;
    // There is no Pump here: the answer has to come before CurrentUser returns, otherwise none
    // stays false. Being signed out gives no user and no error.
    sdk->CurrentUser(
        [&](std::optional<engine::StoreUser> u, const std::string& e) { none = !u && e.empty(); });
    EXPECT_TRUE(none);
    const std::string openId = SignIn(*sdk);
    ASSERT_FALSE(openId.empty());

    // A second SDK on the same path stands for the next run of the game and must find the stored
    // user without signing in again.
    auto later = Sdk("a");
    std::string current;
    later->CurrentUser(
        [&](std::optional<engine::StoreUser> u, const std::string&) { current = u ? u->openId : ""; });
    EXPECT_EQ(current, openId);
    std::string profile;
    bool done = false;
    // Unlike CurrentUser this is pumped, since the answer may come later. It shows that the stored
    // session still works.
    later->FetchProfile([&](std::optional<engine::StoreUser> u, const std::string&) {
        profile = u ? u->openId : "";
        done = true;
    });
    Pump([&] { return done; });
    EXPECT_EQ(profile, openId);

    EXPECT_TRUE(SignIn(*Sdk("b", std::string(40, 'x'))).empty());  // a wrong client token signs no one in
}

TEST_F(CloudStoreTest, OnePlayerReadsAndWritesOnlyItsOwnObject) {
    auto a = Sdk("a");
    auto b = Sdk("b");
    const std::string idA = SignIn(*a), idB = SignIn(*b);
    ASSERT_FALSE(idA.empty());

    auto empty = Query(*a, idA);
    EXPECT_FALSE(empty.object);
    EXPECT_EQ(empty.error, "");

    auto object = a->Create("SaveData");
    object.Set("playerId", idA);
    object.Set("data", "stored text");
    auto saved = Save(*a, object);
    ASSERT_TRUE(saved.object) << saved.error;
    auto found = Query(*a, idA);
    ASSERT_TRUE(found.object);
    EXPECT_EQ(found.object->ObjectId(), saved.object->ObjectId());
    EXPECT_EQ(found.object->GetString("data"), "stored text");

    // The object came from a query and carries its id, so saving it updates the stored one.
    found.object->Set("data", "second");
    EXPECT_TRUE(Save(*a, *found.object).object);
    EXPECT_EQ(Query(*a, idA).object->GetString("data"), "second");

    // A second create for the same player lands on the same object.
    auto again = a->Create("SaveData");
    again.Set("playerId", idA);
    again.Set("data", "third");
    EXPECT_EQ(Save(*a, again).object->ObjectId(), saved.object->ObjectId());

    // The other player can neither read nor write it.
    EXPECT_FALSE(Query(*b, idA).error.empty());
    // A new object without an id, saved under the session of b but naming a as its player.
    auto forged = b->Create("SaveData");
    forged.Set("playerId", idA);
    forged.Set("data", "forged");
    EXPECT_FALSE(Save(*b, forged).error.empty());
    // This one carries the real object id, read with a's own session, so knowing the id must not
    // be enough to write.
    auto stolen = *Query(*a, idA).object;
    stolen.Set("data", "overwritten");
    EXPECT_FALSE(Save(*b, stolen).error.empty());
    // Still the last text that a saved, so neither refused write changed anything; the next check
    // shows that nothing was stored for b instead.
    EXPECT_EQ(Query(*a, idA).object->GetString("data"), "third");
    EXPECT_FALSE(Query(*b, idB).object);

    // The player id is a's own, so the refusal is about the class name.
    auto other = a->Create("Leaderboard");
    other.Set("playerId", idA);
    EXPECT_FALSE(Save(*a, other).error.empty());
}

}  // namespace
