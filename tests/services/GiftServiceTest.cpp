/*
 * Checks how replies to a redeemed gift code turn into diamonds, first by handing signed JSON
 * straight to the reply handler and then by redeeming codes over HTTP against a child service
 * process. The tests start from a reset engine, an empty giftSigns and a clock that stands still,
 * so the age of a reply is exact. Results come through callbacks that fill an Outcome, and the
 * tests compare it with the diamond count in the global game data. The last test drops the fixed
 * clock, because the service stamps its replies with real time.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Api/StoreAPI.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Misc/AppSettings.h"
#include "Player/PlayerManager.h"
#include "Service/GiftService.h"
#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/net/WebClient.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "services/ServicesProcess.h"
#include "support/EngineReset.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Service::GiftService;

// called tells a callback that never ran from one that reported failure; success is false in both
// cases.
struct Outcome {
    bool called = false;
    bool success = false;
    std::optional<std::string> message;
    std::optional<std::vector<Service::Model::GiftModel>> gifts;
};

class GiftServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        Core::EventSystem::Events::Reset();
        Data::GameData::Reset();
        // giftSigns is static and outlives a test, and with a fixed clock and nonce equal stamps
        // give equal signs. A sign left by one test could make a reply in the next one look like a
        // replay.
        GiftService::giftSigns.clear();
        // With a real clock, a reply signed as 60 s old could be 61 s old by the time it is
        // checked, and the boundary cases would fail at random.
        Api::StoreAPI::clockOverride = [] { return std::int64_t{1'800'000'000}; };
        Data::GameData::PlayerId = "gift-player";
        Data::GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>();
        engine::GameObject::Create("Player")->AddComponent<Player::PlayerManager>();
    }
    void TearDown() override {
        engine::SceneManager::Reset();
        engine::FrameHooks::Reset();
        Data::GameData::Reset();
        GiftService::giftSigns.clear();
        Api::StoreAPI::clockOverride = nullptr;
        Misc::AppSettings::Reset();
    }

    // A positive age lies in the past, a negative one in the future: Signed(61) is stamped
    // 1,799,999,939 and Signed(-61) is stamped 1,800,000,061.
    static Json Signed(long long age = 0, Json content = Json::parse(R"([{"name":2,"number":10}])")) {
        return SignedAt(Api::StoreAPI::NowUnixSeconds() - age, std::move(content));
    }
    // The sign covers the stamp, the nonce and the client id but not the content, so a case can
    // carry bad content under a valid sign and reach the content checks.
    static Json SignedAt(long long timestamp, Json content = Json::parse(R"([{"name":2,"number":10}])")) {
        const std::string nonce = "N0N5E";
        Json reply = {
            {"error", 0},
            {"message", ""},
            {"timestamp", timestamp},
            {"nonce_str", nonce},
            {"sign", Api::StoreAPI::GetSign(timestamp, nonce, Misc::AppSettings::Get().storeClientId)}};
        // Null content leaves the key out altogether instead of sending a JSON null.
        if (!content.is_null()) reply["content_obj"] = std::move(content);
        return reply;
    }
    // The callback writes to a local by reference, so HandleReply has to call it before returning.
    static Outcome Handle(const Json& reply) {
        Outcome o;
        GiftService::HandleReply(reply, [&](bool success, std::optional<std::string> message,
                                            std::optional<std::vector<Service::Model::GiftModel>> gifts) {
            o = {true, success, std::move(message), std::move(gifts)};
        });
        return o;
    }
    static int Diamonds() { return Data::GameData::Player().Diamond; }
};

TEST_F(GiftServiceTest, RefusedRepliesCreditNothing) {
    Json badSign = Signed();
    badSign["sign"] = std::string(40, 'a');
    Json otherNonce = Signed();
    // The sign still belongs to the first nonce, so this reply fails only if the nonce is part of
    // what is checked.
    otherNonce["nonce_str"] = "ZZZZZ";
    Json textTimestamp = Signed();
    // Value and sign stay right; only the JSON type differs.
    textTimestamp["timestamp"] = std::to_string(textTimestamp["timestamp"].get<long long>());
    struct Case {
        const char* what;
        Json reply;
        std::string message;
    };
    // The service's own error text is passed on with a zero-width space after each '<', so "<b>"
    // is no longer a tag. The counter limit is tested for one item (3,000,000,000) and for a sum:
    // 2,147,483,647 + 1 is one past the 32-bit maximum although each item fits. The two extreme
    // stamps would overflow a plain signed subtraction from the current time.
    const Case cases[] = {
        {"error reply", Json{{"error", 1001}, {"message", "<b>兑换码不存在</b>"}},
         "<\u200Bb>兑换码不存在<\u200B/b>"},
        {"61 s old", Signed(61), GiftService::InvalidCode},
        {"from the future", Signed(-61), GiftService::InvalidCode},
        {"bad sign", badSign, GiftService::InvalidCode},
        {"nonce not signed", otherNonce, GiftService::InvalidCode},
        {"time stamp as text", textTimestamp, GiftService::InvalidCode},
        {"not only diamonds", Signed(0, Json::parse(R"([{"name":2,"number":10},{"name":1,"number":5}])")),
         GiftService::InvalidContent},
        {"zero diamonds", Signed(0, Json::parse(R"([{"name":2,"number":0}])")), GiftService::InvalidContent},
        {"negative diamonds", Signed(0, Json::parse(R"([{"name":2,"number":-5}])")),
         GiftService::InvalidContent},
        {"too many diamonds", Signed(0, Json::parse(R"([{"name":2,"number":3000000000}])")),
         GiftService::InvalidContent},
        {"items summing past the counter",
         Signed(0, Json::parse(R"([{"name":2,"number":2147483647},{"name":2,"number":1}])")),
         GiftService::InvalidContent},
        {"stamp at the 64-bit minimum", SignedAt(INT64_MIN), GiftService::InvalidCode},
        {"stamp at the 64-bit maximum", SignedAt(INT64_MAX), GiftService::InvalidCode},
        {"fractional diamonds", Signed(0, Json::parse(R"([{"name":2,"number":1.5}])")),
         GiftService::InvalidContent},
        {"no content", Signed(0, Json(nullptr)), GiftService::InvalidContent},
    };
    for (const auto& c : cases) {
        const Outcome o = Handle(c.reply);
        ASSERT_TRUE(o.called) << c.what;
        EXPECT_FALSE(o.success) << c.what;
        EXPECT_EQ(o.message, c.message) << c.what;
        EXPECT_FALSE(o.gifts) << c.what;
    }
    EXPECT_EQ(Diamonds(), 0);
    // A refused reply must not record its sign. The cases signed at age 0 share one sign, so a
    // recorded one would turn the later InvalidContent answers into replays.
    EXPECT_TRUE(GiftService::giftSigns.empty());
}

TEST_F(GiftServiceTest, AcceptedReplyCreditsOnceAndListsEachItem) {
    // 60 s is the oldest age accepted; the refused cases above begin at 61.
    const Json reply = Signed(60, Json::parse(R"([{"name":2,"number":10},{"name":2,"number":20}])"));
    const Outcome first = Handle(reply);
    ASSERT_TRUE(first.success);
    ASSERT_TRUE(first.gifts);
    ASSERT_EQ(first.gifts->size(), 2u);
    EXPECT_EQ((*first.gifts)[0].Name, "钻石 x10");
    EXPECT_EQ((*first.gifts)[1].Name, "钻石 x20");
    EXPECT_EQ((*first.gifts)[1].Content, Cfg::Shop::GoodsContent::Diamond);
    // The items are listed one by one but credited together: 10 + 20 = 30.
    EXPECT_EQ(Diamonds(), 30);

    const Outcome replay = Handle(reply);
    EXPECT_FALSE(replay.success);
    EXPECT_EQ(replay.message, GiftService::InvalidCode);
    EXPECT_EQ(Diamonds(), 30);

    // An empty list is a success with nothing to show, unlike missing content. Age 0 gives this
    // reply another sign than the one above, so it does not count as a replay.
    const Outcome empty = Handle(Signed(0, Json::array()));
    EXPECT_TRUE(empty.success);
    EXPECT_TRUE(empty.gifts && empty.gifts->empty());
}

TEST_F(GiftServiceTest, FailureTextsGiveTheServiceMessageOrAPlainFailure) {
    struct Case {
        std::string text, message;
    };
    // Only a JSON object with a message supplies the text shown. Empty text, text that is not JSON
    // and JSON of another shape give the general failure.
    const Case cases[] = {{R"({"message":"签名错误"})", "签名错误"},
                          {"", GiftService::Failed},
                          {"请求错误:timeout", GiftService::Failed},
                          {"[1]", GiftService::Failed}};
    for (const auto& c : cases) {
        std::optional<std::string> message;
        GiftService::HandleFailure(c.text, [&](bool, std::optional<std::string> m, auto) { message = m; });
        EXPECT_EQ(message, c.message) << c.text;
    }
}

TEST_F(GiftServiceTest, RedeemsAgainstTheStandInService) {
    Api::StoreAPI::clockOverride = nullptr;  // the service signs with the real clock
    const fs::path folder = fs::temp_directory_path() / ("tolvane-gift-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // service reads it.
    std::ofstream(folder / "codes.json")
        << R"({"codes":[{"code":"GEMS","content":[{"name":2,"number":25}]}]})";
    {
        // The inner block ends the service before the folder with its data is removed.
        ServicesProcess services(folder, {"--codes", (folder / "codes.json").string()});
        auto settings = Misc::AppSettings::Get();
        settings.giftServiceUrl = services.Url();
        Misc::AppSettings::Set(settings);

        auto redeem = [&](const std::string& code) {
            Outcome o;
            GiftService::GetGift(code, [&](bool success, std::optional<std::string> message, auto gifts) {
                o = {true, success, std::move(message), std::move(gifts)};
            });
            EXPECT_EQ(engine::Time::TimeScale(), 0.f);  // the request covers the screen and freezes time
            // The reply needs both network waits and frames to arrive. The bound turns a lost
            // reply into a failed check instead of a hang.
            for (int i = 0; i < 2000 && !o.called; ++i) {
                engine::WebClient::Default().Wait(5);
                engine::Frame::Step(1.f / 60);
            }
            EXPECT_EQ(engine::Time::TimeScale(), 1.f);
            return o;
        };
        const Outcome ok = redeem("GEMS");
        EXPECT_TRUE(ok.success) << ok.message.value_or("");
        EXPECT_EQ(Diamonds(), 25);
        const Outcome again = redeem("GEMS");
        EXPECT_FALSE(again.success);
        EXPECT_EQ(again.message, "该兑换码已使用");
        const Outcome unknown = redeem("NOPE");
        EXPECT_EQ(unknown.message, "兑换码不存在");
        EXPECT_EQ(Diamonds(), 25);
    }
    fs::remove_all(folder);
}

}  // namespace
