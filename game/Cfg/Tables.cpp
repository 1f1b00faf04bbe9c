/*
 * Loads the whole configuration by asking the loader for one reader per file and building a table
 * from each. The type and the FileNames index on each initialiser must agree, or a table parses
 * another table's bytes.
 */
#include "Cfg/Tables.h"

namespace Cfg {

namespace {

template <class T>
T Read(const Tables::Loader& loader, const char* file) {
    // Named because table constructors take the reader by non-const reference; it is gone once
    // Read returns.
    CfgByteReader reader = loader(file);
    return T(reader);
}

}  // namespace

// Members are initialised in declaration order, which is the load order of FileNames.
Tables::Tables(const Loader& loader)
    : _tbGlobal(Read<Cfg::TbGlobal>(loader, FileNames[0])),
      _tbGoods(Read<Shop::TbGoods>(loader, FileNames[1])),
      _tbQuest(Read<Quests::TbQuest>(loader, FileNames[2])),
      _tbEquipAffixValue(Read<Equips::TbEquipAffixValue>(loader, FileNames[3])),
      _tbEquipAffix(Read<Equips::TbEquipAffix>(loader, FileNames[4])),
      _tbEquipQuality(Read<Equips::TBEquipQuality>(loader, FileNames[5])),
      _tbHeroes(Read<Players::TBHeroes>(loader, FileNames[6])),
      _tbArtifacts(Read<Players::TBArtifacts>(loader, FileNames[7])),
      _tbArtifactSummon(Read<Players::TBArtifactSummon>(loader, FileNames[8])) {}

}  // namespace Cfg
