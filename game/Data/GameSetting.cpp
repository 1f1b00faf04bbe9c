/*
 * Converts the user's settings to and from JSON. Both directions spell out the same four keys, so
 * renaming one means changing both, and settings already stored under the old key would no longer
 * be found.
 */
#include "Data/GameSetting.h"

#include "Data/Model/RecordJson.h"

namespace Data {

using Model::RecordJson;

void to_json(nlohmann::ordered_json& j, const GameSetting& s) {
    j = nlohmann::ordered_json::object();
    j["musicVolume"] = RecordJson::Float(s.MusicVolume);
    j["soundEffectVolume"] = RecordJson::Float(s.SoundEffectVolume);
    j["language"] = s.Language;
    j["isScientificNotation"] = s.IsScientificNotation;
}

void from_json(const nlohmann::ordered_json& j, GameSetting& s) {
    // An array or a bare value is refused before any field of s is touched.
    if (!j.is_object()) throw std::invalid_argument("the settings JSON is not an object");
    RecordJson::Read(j, "musicVolume", s.MusicVolume);
    RecordJson::Read(j, "soundEffectVolume", s.SoundEffectVolume);
    RecordJson::Read(j, "language", s.Language);
    RecordJson::Read(j, "isScientificNotation", s.IsScientificNotation);
}

}  // namespace Data
