#pragma once

#include <string>

#include "Cfg/Shop/Goods.h"

namespace Cfg {

// Shop texts with "$value" filled in from the goods' GoodsValue.
class ConfigTableText {
public:
    static std::string GetRealName(const Shop::Goods& goods);
    static std::string GetRealDesc(const Shop::Goods& goods);
};

}  // namespace Cfg
