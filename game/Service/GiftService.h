#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Service/Model/GiftModel.h"

namespace Service {

// Redeems gift codes at the signed gift-code service. A reply credits its diamonds only when it is fresh,
// signed with the client id, not seen before in this run, and holds nothing but positive diamond counts.
class GiftService {
public:
    using ResultCallback = std::function<void(bool success, std::optional<std::string> message,
                                              std::optional<std::vector<Model::GiftModel>> gifts)>;

    static constexpr const char* InvalidCode = "无效的兑换码";
    static constexpr const char* InvalidContent = "无效的礼包内容";
    static constexpr const char* Failed = "兑换失败";
    static constexpr long long MaxReplyAgeSeconds = 60;

    // Reply signatures accepted since the start of the run.
    static inline std::set<std::string> giftSigns;

    static void GetGift(const std::string& giftCode, ResultCallback result);

    // The success and fail steps of the gift request.
    static void HandleReply(const nlohmann::ordered_json& reply, const ResultCallback& result);
    static void HandleFailure(const std::string& text, const ResultCallback& result);

    // The service's own text made safe to show in a rich-text label: no tag in it takes effect.
    static std::string PlainText(std::string_view text);
};

}  // namespace Service
