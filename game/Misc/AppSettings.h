#pragma once

#include <string>
#include <string_view>

namespace Misc {

// Every key, id and service address of the build, read from the one settings file "data/settings.json".
// Several values are secrets: nothing here is ever written to a log.
struct AppSettings {
    std::string gameDataKey;       // 23 characters; the save key, saves only read back with the same value
    std::string supportIdKey;      // 16 ASCII digits
    std::string supportIdIV;       // 16 ASCII digits
    std::string storeClientId;     // 18 characters
    std::string storeClientToken;  // 40 characters
    std::string storeServerUrl;    // the store SDK's service, also the cloud object store
    std::string timeServiceUrl;    // base of the millisecond time service
    std::string currentTimeServiceUrl;
    std::string giftServiceUrl;  // base of the gift-code service
    std::string adAppId;
    std::string adAppKey;
    std::string adPlacementId;
    // The local advert stand-in: no video ever ready, every show failing, a video's length, the delay
    // before the next one is ready. Optional; these are the defaults.
    bool adStandInNoVideo = false;
    bool adStandInFailPlay = false;
    double adStandInVideoSeconds = 5;
    double adStandInReloadSeconds = 3;
    double requestTimeoutSeconds = 15;
    int servicesPort = 0;  // port of the local stand-in services

    static constexpr std::string_view ResourcePath = "data/settings.json";

    // Loaded from the asset folder on first use; throws std::runtime_error when the file is missing or a
    // value does not have its required form.
    static const AppSettings& Get();
    // Tests and tools replace the loaded values.
    static void Set(AppSettings settings);
    static void Reset();

    // Missing members are an error; the message names the member, never its value.
    static AppSettings Parse(std::string_view jsonText);
};

}  // namespace Misc
