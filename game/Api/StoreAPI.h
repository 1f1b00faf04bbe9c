#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Api/Base/APIConfig.h"

namespace Api {

// The store company's gift-code service.
class StoreAPI {
public:
    static constexpr const char* giftPath = "/api/v1.0/cdk/game/submit-simple";

    static std::string domain();
    static std::string getGiftUrl();

    // SHA-1 of the time stamp in decimal, the nonce and the client id, as 40 lower-case hexadecimal digits.
    static std::string GetSign(std::int64_t timestamp, const std::string& nonce, const std::string& clientId);

    // The signed request body; the time stamp and nonce are made once for both the body and its sign.
    static nlohmann::ordered_json GiftBody(const std::string& giftCode, const std::string& clientId,
                                           const std::optional<std::string>& playerId);
    static Base::APIConfig<nlohmann::ordered_json> GetGift(const std::string& giftCode,
                                                           const std::string& clientId,
                                                           const std::optional<std::string>& playerId);

    // The current Unix time in whole seconds (UTC); tests may fix the clock.
    static std::int64_t NowUnixSeconds();
    static inline std::function<std::int64_t()> clockOverride;
};

}  // namespace Api
