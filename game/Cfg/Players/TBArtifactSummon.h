/*
 * Binds ArtifactSummon rows to their Count as table key and inherits KeyedTable's constructors.
 */
#pragma once

#include "Cfg/KeyedTable.h"
#include "Cfg/Players/ArtifactSummon.h"

namespace Cfg::Players {

class TBArtifactSummon : public KeyedTable<std::int32_t, ArtifactSummon, &ArtifactSummon::Count> {
public:
    using KeyedTable::KeyedTable;
};

}  // namespace Cfg::Players
