/*
 * Builds the descriptors for two time services and decodes the reply of the Unix one. Neither
 * request shows the loading overlay, so game time keeps running while they are in flight.
 */
#include "Api/TimeAPI.h"

#include <charconv>
#include <cmath>

#include "Misc/AppSettings.h"

namespace Api {

std::string TimeAPI::unixUrl() {
    return Misc::AppSettings::Get().timeServiceUrl + unixPath;
}

std::string TimeAPI::url() {
    return Misc::AppSettings::Get().currentTimeServiceUrl + path;
}

Base::APIConfig<nlohmann::ordered_json> TimeAPI::GetNowUnixTime() {
    return Base::APIConfig<nlohmann::ordered_json>::Get(unixUrl(), unixQuery, false);
}

Base::APIConfig<std::map<std::string, std::string>> TimeAPI::GetNowUTCTime() {
    return Base::APIConfig<std::map<std::string, std::string>>::Get(url(), query, false);
}

std::optional<double> TimeAPI::ReadUnixSeconds(const nlohmann::ordered_json& reply) {
    if (!reply.is_object()) return std::nullopt;
    auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) return std::nullopt;
    auto t = data->find("t");
    if (t == data->end() || !t->is_string()) return std::nullopt;
    const std::string& text = t->get_ref<const std::string&>();
    double ms = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
    // The whole text must be one number: "12x" stops early and is refused, as are "inf" and zero.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(ms) ||
        ms <= 0)
        return std::nullopt;
    // Milliseconds to seconds, fraction kept: "1500" gives 1.5.
    return ms / 1000;
}

}  // namespace Api
