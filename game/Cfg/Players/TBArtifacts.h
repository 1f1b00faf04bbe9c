/*
 * Binds Artifact rows to their Id as table key, with KeyedTable's constructors.
 */
#pragma once

#include "Cfg/KeyedTable.h"
#include "Cfg/Players/Artifact.h"

namespace Cfg::Players {

class TBArtifacts : public KeyedTable<std::int32_t, Artifact, &Artifact::Id> {
public:
    using KeyedTable::KeyedTable;
};

}  // namespace Cfg::Players
