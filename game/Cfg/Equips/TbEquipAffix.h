/*
 * Makes the affix rows a table holding at most one row per equipment part.
 */
#pragma once

#include "Cfg/Equips/EquipAffix.h"
#include "Cfg/KeyedTable.h"

namespace Cfg::Equips {

class TbEquipAffix : public KeyedTable<Cfg::Equips::EquipPart, EquipAffix, &EquipAffix::EquipPart> {
public:
    using KeyedTable::KeyedTable;
};

}  // namespace Cfg::Equips
