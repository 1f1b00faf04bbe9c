#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Api/Base/APIConfig.h"

namespace Api {

// The network time: the game takes its save times from a time service, never from the device's clock.
class TimeAPI {
public:
    static constexpr const char* unixPath = "/rest/api3.do";
    static constexpr const char* unixQuery = "api=mtop.common.getTimestamp";
    static constexpr const char* path = "/api/Time/current/zone";
    static constexpr const char* query = "timeZone=UTC";

    static std::string unixUrl();
    static std::string url();

    // Reply: {"data": {"t": "<Unix milliseconds as text>"}}.
    static Base::APIConfig<nlohmann::ordered_json> GetNowUnixTime();
    static Base::APIConfig<std::map<std::string, std::string>> GetNowUTCTime();

    // The reply's time in Unix seconds; nothing when "t" is missing or not a positive decimal number, which
    // counts as a failed request.
    static std::optional<double> ReadUnixSeconds(const nlohmann::ordered_json& reply);
};

}  // namespace Api
