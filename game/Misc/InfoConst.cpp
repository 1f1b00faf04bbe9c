#include "Misc/InfoConst.h"

#include "Misc/AppSettings.h"

namespace Misc {

const std::string& InfoConst::StoreClientId() {
    return AppSettings::Get().storeClientId;
}
const std::string& InfoConst::StoreClientToken() {
    return AppSettings::Get().storeClientToken;
}
const std::string& InfoConst::StoreServerUrl() {
    return AppSettings::Get().storeServerUrl;
}

engine::StoreSdkConfig InfoConst::StoreSdkConfig() {
    engine::StoreSdkConfig config;
    config.clientId = StoreClientId();
    config.clientToken = StoreClientToken();
    config.serverUrl = StoreServerUrl();
    config.region = "CN";
    // The player confirms on the store's own sheet before a new sign-in.
    config.signInSheet = true;
    return config;
}

}  // namespace Misc
