// The player save from the stored text down to the record, with a write-then-read oracle: whatever reads
// must write, and read back to the same text. The first byte picks the layer the rest enters at: the
// stored (encrypted) text, the versioned deflated text, or the record's JSON.
#include <cstdlib>
#include <exception>

#include "Data/GameData.h"
#include "Data/PlayerData.h"
#include "FuzzTarget.h"
#include "SystemModule/SaveSystem.h"

namespace {

void WriteThenRead(const Data::PlayerData& record) {
    const std::string written = nlohmann::ordered_json(record).dump();
    Data::PlayerData back;
    try {
        back = nlohmann::ordered_json::parse(written).get<Data::PlayerData>();
    } catch (const std::exception&) {
        std::abort();  // the game wrote a save it cannot read
    }
    if (nlohmann::ordered_json(back).dump() != written) std::abort();
}

}  // namespace

TOLVANE_FUZZ_TARGET(save_decoder) {
    using SystemModule::SaveSystem;
    fuzz::UseBuiltAssets();
    if (data.empty()) return;
    Data::GameData::PlayerId = "fuzz-player";
    const std::string_view rest = fuzz::Text(data.subspan(1));
    std::optional<std::string> json;
    try {
        switch (data[0] % 3) {
            case 0:
                SaveSystem::Generate();
                json = SaveSystem::DataFromString(rest, true, nullptr);
                break;
            case 1:
                json = SaveSystem::DataFromString(rest, false, nullptr);
                break;
            default:
                json = std::string(rest);
        }
    } catch (const std::exception&) {
        return;  // refused: damaged text, another key, another version
    }
    if (!json) return;
    Data::PlayerData record;
    try {
        record = nlohmann::ordered_json::parse(*json).get<Data::PlayerData>();
    } catch (const std::exception&) {
        return;  // not a record
    }
    WriteThenRead(record);
}
