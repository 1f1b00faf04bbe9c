// The two settings readers: the build's settings file, and the player's saved settings record.
#include <cstdlib>
#include <exception>

#include "Data/GameSetting.h"
#include "FuzzTarget.h"
#include "Misc/AppSettings.h"

TOLVANE_FUZZ_TARGET(settings) {
    const std::string_view text = fuzz::Text(data);
    try {
        Misc::AppSettings::Parse(text);
    } catch (const std::exception&) {
    }
    Data::GameSetting setting;
    try {
        setting = nlohmann::ordered_json::parse(text).get<Data::GameSetting>();
    } catch (const std::exception&) {
        return;
    }
    const std::string written = nlohmann::ordered_json(setting).dump();
    try {
        nlohmann::ordered_json::parse(written).get<Data::GameSetting>();
    } catch (const std::exception&) {
        std::abort();  // written settings that do not read back
    }
}
