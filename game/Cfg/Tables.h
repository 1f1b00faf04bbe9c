#pragma once

#include <functional>
#include <string>

#include "Cfg/CfgByteReader.h"
#include "Cfg/Equips/TBEquipQuality.h"
#include "Cfg/Equips/TbEquipAffix.h"
#include "Cfg/Equips/TbEquipAffixValue.h"
#include "Cfg/Players/TBArtifactSummon.h"
#include "Cfg/Players/TBArtifacts.h"
#include "Cfg/Players/TBHeroes.h"
#include "Cfg/Quests/TbQuest.h"
#include "Cfg/Shop/TbGoods.h"
#include "Cfg/TbGlobal.h"

namespace Cfg {

// All nine tables, read in this order from the readers the loader hands out by file name. Any
// failure throws out of the constructor, so there is never a partly loaded set.
class Tables {
public:
    using Loader = std::function<CfgByteReader(const std::string& file)>;

    explicit Tables(const Loader& loader);

    const Cfg::TbGlobal& TbGlobal() const { return _tbGlobal; }
    const Shop::TbGoods& TbGoods() const { return _tbGoods; }
    const Quests::TbQuest& TbQuest() const { return _tbQuest; }
    const Equips::TbEquipAffixValue& TbEquipAffixValue() const { return _tbEquipAffixValue; }
    const Equips::TbEquipAffix& TbEquipAffix() const { return _tbEquipAffix; }
    const Equips::TBEquipQuality& TBEquipQuality() const { return _tbEquipQuality; }
    const Players::TBHeroes& TBHeroes() const { return _tbHeroes; }
    const Players::TBArtifacts& TBArtifacts() const { return _tbArtifacts; }
    const Players::TBArtifactSummon& TBArtifactSummon() const { return _tbArtifactSummon; }

    // File names in load order; also the names cfgtool writes.
    static constexpr const char* FileNames[] = {
        "tbglobal",
        "shop_tbgoods",
        "quests_tbquest",
        "equips_tbequipaffixvalue",
        "equips_tbequipaffix",
        "equips_tbequipquality",
        "players_tbheroes",
        "players_tbartifacts",
        "players_tbartifactsummon",
    };

private:
    Cfg::TbGlobal _tbGlobal;
    Shop::TbGoods _tbGoods;
    Quests::TbQuest _tbQuest;
    Equips::TbEquipAffixValue _tbEquipAffixValue;
    Equips::TbEquipAffix _tbEquipAffix;
    Equips::TBEquipQuality _tbEquipQuality;
    Players::TBHeroes _tbHeroes;
    Players::TBArtifacts _tbArtifacts;
    Players::TBArtifactSummon _tbArtifactSummon;
};

}  // namespace Cfg
