#pragma once

#include <memory>

#include "engine/sdk/LocalAdSdk.h"

// The advert stand-in with one-second videos that reload at once, installed as the game's advert SDK.
inline engine::LocalAdSdk* InstallQuickAdverts() {
    engine::LocalAdSettings ads;
    ads.videoSeconds = 1;
    ads.reloadSeconds = 0.1f;
    auto sdk = std::make_unique<engine::LocalAdSdk>(ads);
    engine::LocalAdSdk* installed = sdk.get();
    engine::SetAdSdk(std::move(sdk));
    return installed;
}
