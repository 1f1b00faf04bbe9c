/*
 * Binds Quest rows to their Id, with KeyedTable's constructors.
 */
#pragma once

#include "Cfg/KeyedTable.h"
#include "Cfg/Quests/Quest.h"

namespace Cfg::Quests {

class TbQuest : public KeyedTable<std::int32_t, Quest, &Quest::Id> {
public:
    using KeyedTable::KeyedTable;
};

}  // namespace Cfg::Quests
