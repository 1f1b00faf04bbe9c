/*
 * Reads the build's settings from JSON into one cached copy. Get parses the resource when the
 * cache is empty, Set replaces the copy, and Reset empties it so that the next Get reads again.
 * Parse either returns a fully checked struct or throws.
 */
#include "Misc/AppSettings.h"

#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace Misc {

namespace {

std::optional<AppSettings>& Storage() {
    // A local static is built on the first call, so settings can be asked for even while other
    // globals are being initialised.
    static std::optional<AppSettings> settings;
    return settings;
}

// Fetches a mandatory text. A requiredLength of 0 accepts any length, even an empty text;
// otherwise the size is counted in bytes. Control characters are refused in every text, while
// bytes from 0x80 up pass, thanks to the unsigned cast.
std::string Text(const nlohmann::json& json, const char* name, size_t requiredLength = 0,
                 bool digits = false) {
    auto it = json.find(name);
    if (it == json.end() || !it->is_string())
        throw std::runtime_error(std::string("setting missing: ") + name);
    std::string value = it->get<std::string>();
    if (requiredLength && value.size() != requiredLength)
        throw std::runtime_error(std::string("setting ") + name + " must be " +
                                 std::to_string(requiredLength) + " characters");
    for (char c : value)
        if ((digits && (c < '0' || c > '9')) || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            throw std::runtime_error(std::string("setting ") + name + " holds characters it may not hold");
    return value;
}

}  // namespace

AppSettings AppSettings::Parse(std::string_view jsonText) {
    // With exceptions off, malformed text gives a discarded value, which is no object, so it ends
    // in the same error as a wrong top-level type.
    const auto json = nlohmann::json::parse(jsonText, nullptr, false);
    if (!json.is_object()) throw std::runtime_error("settings file is not a JSON object");
    AppSettings s;
    s.gameDataKey = Text(json, "gameDataKey", 23);
    s.supportIdKey = Text(json, "supportIdKey", 16, true);
    s.supportIdIV = Text(json, "supportIdIV", 16, true);
    s.storeClientId = Text(json, "storeClientId", 18);
    s.storeClientToken = Text(json, "storeClientToken", 40);
    s.storeServerUrl = Text(json, "storeServerUrl");
    s.timeServiceUrl = Text(json, "timeServiceUrl");
    s.currentTimeServiceUrl = Text(json, "currentTimeServiceUrl");
    s.giftServiceUrl = Text(json, "giftServiceUrl");
    s.adAppId = Text(json, "adAppId");
    s.adAppKey = Text(json, "adAppKey");
    s.adPlacementId = Text(json, "adPlacementId");
    auto flag = [&](const char* name, bool& out) {
        auto it = json.find(name);
        // A missing flag keeps the struct's default; one of the wrong type is an error rather than
        // being ignored.
        if (it == json.end()) return;
        if (!it->is_boolean()) throw std::runtime_error(std::string("setting ") + name + " must be true or false");
        out = it->get<bool>();
    };
    auto seconds = [&](const char* name, double& out) {
        auto it = json.find(name);
        if (it == json.end()) return;
        // Zero is allowed here, meaning no wait, whereas the request timeout below must be above
        // zero.
        if (!it->is_number() || it->get<double>() < 0)
            throw std::runtime_error(std::string("setting ") + name + " must be a number of seconds");
        out = it->get<double>();
    };
    flag("adStandInNoVideo", s.adStandInNoVideo);
    flag("adStandInFailPlay", s.adStandInFailPlay);
    seconds("adStandInVideoSeconds", s.adStandInVideoSeconds);
    seconds("adStandInReloadSeconds", s.adStandInReloadSeconds);
    auto timeout = json.find("requestTimeoutSeconds");
    if (timeout != json.end()) {
        if (!timeout->is_number() || timeout->get<double>() <= 0)
            throw std::runtime_error("setting requestTimeoutSeconds must be a positive number");
        s.requestTimeoutSeconds = timeout->get<double>();
    }
    auto port = json.find("servicesPort");
    // Unlike the optional numbers above, the port must be present and written as an integer:
    // 8080.0 is refused.
    if (port == json.end() || !port->is_number_integer() || port->get<int>() <= 0 || port->get<int>() > 65535)
        throw std::runtime_error("setting servicesPort must be a port number");
    s.servicesPort = port->get<int>();
    return s;
}

const AppSettings& AppSettings::Get() {
    auto& settings = Storage();
    // The cache is filled only once Parse has returned, so after a failure it stays empty and the
    // next call tries again. The returned reference shows new values after Set and must not be
    // used after Reset.
    if (!settings) settings = Parse(engine::Resources::ReadText(ResourcePath));
    return *settings;
}

void AppSettings::Set(AppSettings settings) {
    Storage() = std::move(settings);
}

void AppSettings::Reset() {
    Storage().reset();
}

}  // namespace Misc
