/*
 * Holds one process-wide snapshot of the tables and hands out references into it. An accessor goes
 * through Get, which returns the snapshot, rethrows a remembered failure or runs the first load.
 * Load builds a temporary Tables, copies what the accessors need into a Loaded and publishes it
 * whole. Load and Reset destroy the previous snapshot, so references and spans taken earlier must
 * not be used afterwards.
 */
#include "Cfg/ConfigTable.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "Misc/ResourceUtil.h"

namespace Cfg {

namespace {

// Owns copies of the table maps, so the Tables it was built from can be destroyed as soon as the
// constructor returns.
struct Loaded {
    explicit Loaded(const Tables& t)
        : global(t.TbGlobal()),
          questTable(t.TbQuest().DataMap()),
          goodsTable(t.TbGoods().DataMap()),
          equipAffix(ConfigTable::InitEquipAffix(t)),
          equipAffixValue(t.TbEquipAffixValue().DataMap()),
          equipQualityConfig(t.TBEquipQuality().DataMap()),
          heroDic(t.TBHeroes().DataMap()),
          artifactDict(t.TBArtifacts().DataMap()),
          artifactSummon(t.TBArtifactSummon().DataMap()) {}

    TbGlobal global;
    OrderedMap<std::int32_t, Quests::Quest> questTable;
    OrderedMap<std::int32_t, Shop::Goods> goodsTable;
    EquipAffixMap equipAffix;
    OrderedMap<Players::PlayerAffix, Equips::EquipAffixValue> equipAffixValue;
    OrderedMap<Equips::EquipQuality, Equips::EquipQualityConfig> equipQualityConfig;
    OrderedMap<Players::HeroKey, Players::Hero> heroDic;
    OrderedMap<std::int32_t, Players::Artifact> artifactDict;
    OrderedMap<std::int32_t, Players::ArtifactSummon> artifactSummon;
};

// At most one of the two is set: loaded after a success, error after a failure. Both null means
// the next access loads.
struct FacadeState {
    std::unique_ptr<const Loaded> loaded;
    std::exception_ptr error;
};

FacadeState& State() {
    static FacadeState state;
    return state;
}

// The snapshot is checked before the error, and Load either sets loaded or throws, so the last
// dereference never meets a null pointer.
const Loaded& Get() {
    FacadeState& s = State();
    if (s.loaded) return *s.loaded;
    if (s.error) std::rethrow_exception(s.error);
    ConfigTable::Load(&ConfigTable::LoadByteBuf);
    return *s.loaded;
}

}  // namespace

const TbGlobal& ConfigTable::Global() {
    return Get().global;
}
const OrderedMap<std::int32_t, Quests::Quest>& ConfigTable::QuestTable() {
    return Get().questTable;
}
const OrderedMap<std::int32_t, Shop::Goods>& ConfigTable::GoodsTable() {
    return Get().goodsTable;
}
const EquipAffixMap& ConfigTable::EquipAffix() {
    return Get().equipAffix;
}
const OrderedMap<Players::PlayerAffix, Equips::EquipAffixValue>& ConfigTable::EquipAffixValue() {
    return Get().equipAffixValue;
}
const OrderedMap<Equips::EquipQuality, Equips::EquipQualityConfig>& ConfigTable::EquipQualityConfig() {
    return Get().equipQualityConfig;
}
// A view of the values inside heroDic, in file order, valid only as long as the snapshot.
std::span<const Players::Hero> ConfigTable::Heroes() {
    return Get().heroDic.Values();
}
const OrderedMap<Players::HeroKey, Players::Hero>& ConfigTable::HeroDic() {
    return Get().heroDic;
}
const OrderedMap<std::int32_t, Players::Artifact>& ConfigTable::ArtifactDict() {
    return Get().artifactDict;
}
const OrderedMap<std::int32_t, Players::ArtifactSummon>& ConfigTable::ArtifactSummon() {
    return Get().artifactSummon;
}

CfgByteReader ConfigTable::LoadByteBuf(const std::string& file) {
    return CfgByteReader(Misc::ResourceUtil::LoadCfgBytes(file));
}

// An affix is added once if common and once more for each time the part names it: a common affix
// named twice appears three times. A named affix without an affix-value row is left out, and a
// part without a row gets no entry.
EquipAffixMap ConfigTable::InitEquipAffix(const Tables& tables) {
    EquipAffixMap result;
    for (const auto& [part, record] : tables.TbEquipAffix().DataMap()) {
        std::vector<Players::PlayerAffix> list;
        for (const auto& [affix, value] : tables.TbEquipAffixValue().DataMap()) {
            if (value.IsCommon) list.push_back(affix);
            for (Players::PlayerAffix named : record.Affixes)
                if (named == affix) list.push_back(affix);
        }
        result.TryAdd(part, std::move(list));
    }
    return result;
}

void ConfigTable::Load(const Tables::Loader& loader) {
    FacadeState& s = State();
    // The old snapshot goes first, so a failed load cannot leave earlier tables in use.
    s.loaded.reset();
    s.error = nullptr;
    try {
        const Tables tables(loader);
        // Assigned only after every copy has succeeded, so loaded is either null or complete.
        s.loaded = std::make_unique<const Loaded>(tables);
    } catch (...) {
        // Kept so that Get can throw the same error again without reading the files once more.
        s.error = std::current_exception();
        throw;
    }
}

// The lambda holds its own copy of folder, so the loader may outlive the argument.
Tables::Loader ConfigTable::FolderLoader(const std::filesystem::path& folder) {
    return [folder](const std::string& file) {
        const auto path = folder / file;
        // Binary mode keeps the bytes unchanged on platforms that translate line ends in text
        // mode.
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("missing configuration file: " + path.string());
        return CfgByteReader(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                                       std::istreambuf_iterator<char>()));
    };
}

void ConfigTable::Reset() {
    State() = FacadeState{};
}

bool ConfigTable::IsLoaded() {
    return State().loaded != nullptr;
}

}  // namespace Cfg
