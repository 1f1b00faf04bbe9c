/*
 * Builds the signed gift-code request. GiftBody draws the time and nonce, signs them together with
 * the client id, and GetGift wraps the result in a POST that shows the loading overlay. The
 * service address comes from the app settings.
 */
#include "Api/StoreAPI.h"

#include <chrono>

#include "Misc/AppSettings.h"
#include "Misc/EncryptUtil.h"
#include "Misc/RandomUtil.h"

namespace Api {

std::string StoreAPI::domain() {
    return Misc::AppSettings::Get().giftServiceUrl;
}

std::string StoreAPI::getGiftUrl() {
    return domain() + giftPath;
}

std::string StoreAPI::GetSign(std::int64_t timestamp, const std::string& nonce, const std::string& clientId) {
    // The parts are joined without separators, in this order: 12, "ab" and "c" hash as "12abc".
    return Misc::EncryptUtil::Sha1Hex(std::to_string(timestamp) + nonce + clientId);
}

std::int64_t StoreAPI::NowUnixSeconds() {
    if (clockOverride) return clockOverride();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

nlohmann::ordered_json StoreAPI::GiftBody(const std::string& giftCode, const std::string& clientId,
                                          const std::optional<std::string>& playerId) {
    const auto timestamp = static_cast<std::int32_t>(NowUnixSeconds());
    const std::string nonce = Misc::RandomUtil::CreateRandomCode(5);
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["client_id"] = clientId;
    body["gift_code"] = giftCode;
    // A missing player id is sent as an explicit null, so the key is present either way.
    body["character_id"] = playerId ? nlohmann::ordered_json(*playerId) : nlohmann::ordered_json(nullptr);
    body["nonce_str"] = nonce;
    body["sign"] = GetSign(timestamp, nonce, clientId);
    body["timestamp"] = timestamp;
    return body;
}

Base::APIConfig<nlohmann::ordered_json> StoreAPI::GetGift(const std::string& giftCode,
                                                          const std::string& clientId,
                                                          const std::optional<std::string>& playerId) {
    const auto body = GiftBody(giftCode, clientId, playerId);
    // Passing the address of a local is fine, because Post writes the JSON before it returns.
    return Base::APIConfig<nlohmann::ordered_json>::Post(getGiftUrl(), &body, true);
}

}  // namespace Api
