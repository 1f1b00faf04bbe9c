/*
 * Checks how time replies are parsed and how the time and gift requests are put together, without
 * sending any of them.
 */
#include <gtest/gtest.h>

#include "Api/StoreAPI.h"
#include "Api/TimeAPI.h"
#include "Misc/AppSettings.h"
#include "Misc/EncryptUtil.h"

namespace {

using Json = nlohmann::ordered_json;

// The time must be a string holding a whole positive number: 1700000000000 ms becomes 1.7e9 s,
// while a JSON number, trailing letters, nan or inf give a result that tests false.
TEST(TimeAPI, OnlyAPositiveMillisecondTextIsATime) {
    EXPECT_EQ(Api::TimeAPI::ReadUnixSeconds(Json::parse(R"({"data":{"t":"1700000000000"}})")), 1.7e9);
    for (const char* bad : {R"({"data":{"t":"0"}})", R"({"data":{"t":"-5"}})", R"({"data":{"t":"12abc"}})",
                            R"({"data":{"t":""}})", R"({"data":{"t":1700000000000}})", R"({"data":{}})",
                            R"({})", R"({"data":{"t":"nan"}})", R"({"data":{"t":"inf"}})"})
        EXPECT_FALSE(Api::TimeAPI::ReadUnixSeconds(Json::parse(bad))) << bad;
    EXPECT_EQ(Api::TimeAPI::unixUrl(), Misc::AppSettings::Get().timeServiceUrl + "/rest/api3.do");
    const auto config = Api::TimeAPI::GetNowUnixTime();
    EXPECT_EQ(config.param, "api=mtop.common.getTimestamp");
    EXPECT_FALSE(config.isShowLoading);
}

TEST(StoreAPI, SignatureAndGiftBody) {
    // The timestamp comes first in the hashed text, directly followed by the nonce: 0 and ABCDE
    // make 0ABCDE.
    EXPECT_EQ(Api::StoreAPI::GetSign(0, "ABCDE", ""), Misc::EncryptUtil::Sha1Hex("0ABCDE"));
    const auto body = Api::StoreAPI::GiftBody(" CODE ", "abcdefghijklmnopqr", std::nullopt);
    std::vector<std::string> names;
    for (auto it = body.begin(); it != body.end(); ++it)
        names.push_back(it.key());
    // The ordered JSON type keeps insertion order, so this fixes the order of the fields too.
    EXPECT_EQ(names, (std::vector<std::string>{"client_id", "gift_code", "character_id", "nonce_str", "sign",
                                               "timestamp"}));
    EXPECT_EQ(body["gift_code"], " CODE ");
    // Without a character the key stays in the body, as null.
    EXPECT_TRUE(body["character_id"].is_null());
    EXPECT_EQ(body["nonce_str"].get<std::string>().size(), 5u);
    // The timestamp and nonce are made inside GiftBody, so the expected signature is recomputed
    // from the body's own values.
    EXPECT_EQ(body["sign"],
              Api::StoreAPI::GetSign(body["timestamp"], body["nonce_str"], "abcdefghijklmnopqr"));

    const auto config = Api::StoreAPI::GetGift("CODE", "abcdefghijklmnopqr", std::string("p1"));
    EXPECT_TRUE(config.isShowLoading);
    EXPECT_EQ(config.url, Misc::AppSettings::Get().giftServiceUrl + "/api/v1.0/cdk/game/submit-simple");
    EXPECT_EQ(Json::parse(config.dataJsonString)["character_id"], "p1");
}

}  // namespace
