/*
 * Checks the form of the settings that come with the build, by length and character set, and the
 * errors given for malformed ones.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Misc/AppSettings.h"
#include "engine/resources/Resources.h"

namespace {

TEST(AppSettings, TheBuildsSettingsFileHasEveryValueInItsForm) {
    const auto& s = Misc::AppSettings::Get();
    EXPECT_EQ(s.gameDataKey.size(), 23u);
    EXPECT_EQ(s.storeClientId.size(), 18u);
    EXPECT_EQ(s.storeClientToken.size(), 40u);
    EXPECT_EQ(s.supportIdKey.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(s.requestTimeoutSeconds, 15);
    EXPECT_NE(s.timeServiceUrl.find("127.0.0.1"), std::string::npos);
}

TEST(AppSettings, ErrorsNameTheSettingNeverItsValue) {
    auto json = nlohmann::json::parse(engine::Resources::ReadText(Misc::AppSettings::ResourcePath));
    const std::string secret = json["storeClientToken"];
    // One character short of the 40 expected. The error may name the setting, but must not contain
    // the shortened text that Parse was given.
    json["storeClientToken"] = secret.substr(1);
    try {
        Misc::AppSettings::Parse(json.dump());
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("storeClientToken"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find(secret.substr(1)), std::string::npos);
    }
    json.erase("storeClientToken");
    EXPECT_THROW(Misc::AppSettings::Parse(json.dump()), std::runtime_error);
    // Valid JSON that is no object. The JSON library's own exceptions don't derive from
    // std::runtime_error, so one let through would fail here.
    EXPECT_THROW(Misc::AppSettings::Parse("[1]"), std::runtime_error);
}

}  // namespace
