/*
 * Makes the quality rows a table keyed by Quality, with loading inherited from KeyedTable.
 */
#pragma once

#include "Cfg/Equips/EquipQualityConfig.h"
#include "Cfg/KeyedTable.h"

namespace Cfg::Equips {

class TBEquipQuality
    : public KeyedTable<Cfg::Equips::EquipQuality, EquipQualityConfig, &EquipQualityConfig::Quality> {
public:
    using KeyedTable::KeyedTable;
};

}  // namespace Cfg::Equips
