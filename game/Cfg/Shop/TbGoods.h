/*
 * Binds Goods rows to their Id, with KeyedTable's constructors.
 */
#pragma once

#include "Cfg/KeyedTable.h"
#include "Cfg/Shop/Goods.h"

namespace Cfg::Shop {

class TbGoods : public KeyedTable<std::int32_t, Goods, &Goods::Id> {
public:
    using KeyedTable::KeyedTable;
};

}  // namespace Cfg::Shop
