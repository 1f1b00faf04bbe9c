/*
 * Makes the affix values a table keyed by affix, kept in file order.
 */
#pragma once

#include "Cfg/Equips/EquipAffixValue.h"
#include "Cfg/KeyedTable.h"

namespace Cfg::Equips {

class TbEquipAffixValue
    : public KeyedTable<Cfg::Players::PlayerAffix, EquipAffixValue, &EquipAffixValue::Affix> {
public:
    using KeyedTable::KeyedTable;
};

}  // namespace Cfg::Equips
