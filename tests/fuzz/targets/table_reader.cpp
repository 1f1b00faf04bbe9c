// The rules tables: one of the nine byte files replaced by the input (its first byte picks which), loaded
// through ConfigTable, then a new game built from them. A bad table is refused with an exception.
#include <exception>
#include <fstream>
#include <iterator>

#include "Cfg/ConfigTable.h"
#include "Data/DataUtil.h"
#include "FuzzTarget.h"
#include "engine/resources/Resources.h"

TOLVANE_FUZZ_TARGET(table_reader) {
    fuzz::UseBuiltAssets();
    if (data.empty()) return;
    const std::string replaced = Cfg::Tables::FileNames[data[0] % std::size(Cfg::Tables::FileNames)];
    const std::vector<std::uint8_t> bytes(data.begin() + 1, data.end());
    try {
        Cfg::ConfigTable::Reset();
        Cfg::ConfigTable::Load([&](const std::string& file) {
            if (file == replaced) return Cfg::CfgByteReader(bytes);
            return Cfg::ConfigTable::LoadByteBuf(file);
        });
        Data::DataUtil::InitData(1'800'000'000.0);
    } catch (const std::exception&) {
    }
    Cfg::ConfigTable::Reset();
}
