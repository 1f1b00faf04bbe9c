#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "Cfg/Tables.h"

namespace Cfg {

using EquipAffixMap = OrderedMap<Equips::EquipPart, std::vector<Players::PlayerAffix>>;

// Static access to the nine tables. The first access loads them from the built "Cfg/" resources;
// a failed load keeps nothing and every later access throws the same error again.
class ConfigTable {
public:
    static const Cfg::TbGlobal& Global();
    static const OrderedMap<std::int32_t, Quests::Quest>& QuestTable();
    static const OrderedMap<std::int32_t, Shop::Goods>& GoodsTable();
    static const EquipAffixMap& EquipAffix();
    static const OrderedMap<Players::PlayerAffix, Equips::EquipAffixValue>& EquipAffixValue();
    static const OrderedMap<Equips::EquipQuality, Equips::EquipQualityConfig>& EquipQualityConfig();
    static std::span<const Players::Hero> Heroes();
    static const OrderedMap<Players::HeroKey, Players::Hero>& HeroDic();
    static const OrderedMap<std::int32_t, Players::Artifact>& ArtifactDict();
    static const OrderedMap<std::int32_t, Players::ArtifactSummon>& ArtifactSummon();

    // The loader of the first use: a reader over the resource "Cfg/" + file.
    static CfgByteReader LoadByteBuf(const std::string& file);

    // Which affixes each part can roll: the common ones and the part's own, in affix-value file
    // order, each part naming counted once more.
    static EquipAffixMap InitEquipAffix(const Tables& tables);

    // Loads now from the given loader, replacing whatever was there; throws what the load threw
    // and leaves the facade unusable until Reset.
    static void Load(const Tables::Loader& loader);
    static Tables::Loader FolderLoader(const std::filesystem::path& folder);
    // Back to "not loaded": the next access loads from the resources again.
    static void Reset();
    static bool IsLoaded();
};

}  // namespace Cfg
