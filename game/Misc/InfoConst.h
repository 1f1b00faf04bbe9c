#pragma once

#include <string>

#include "engine/sdk/StoreSdk.h"

namespace Misc {

// The store's values for the game, all from the settings file.
struct InfoConst {
    static const std::string& StoreClientId();
    static const std::string& StoreClientToken();
    static const std::string& StoreServerUrl();
    // What the store SDK and its cloud object store are started with.
    static engine::StoreSdkConfig StoreSdkConfig();
};

}  // namespace Misc
