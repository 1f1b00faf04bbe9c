/*
 * Row type of the shop table, joining a price and payment method to what is granted and the
 * purchase limits; TbGoods keys it by Id.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Cfg/CfgByteReader.h"
#include "Cfg/Shop/BuyMethod.h"
#include "Cfg/Shop/GoodsContent.h"
#include "Cfg/Shop/GoodsType.h"

namespace Cfg::Shop {

// One shop offer.
struct Goods {
    std::int32_t Id{};
    std::string Name{};
    std::string Desc{};
    // Qualified because the member hides the type's name, as with the two enums below.
    Cfg::Shop::BuyMethod BuyMethod{};
    std::int32_t Price{};
    Cfg::Shop::GoodsType GoodsType{};
    Cfg::Shop::GoodsContent GoodsContent{};
    std::int32_t GoodsValue{};
    std::int32_t DailyLimit{};
    std::int32_t PerpetualLimit{};

    Goods() = default;
    explicit Goods(CfgByteReader& buf);

    std::string ToString() const;
};

}  // namespace Cfg::Shop
