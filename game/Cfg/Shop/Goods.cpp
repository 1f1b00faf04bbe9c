/*
 * Reads a shop offer from a config stream and formats it for logs, both in the same field order.
 */
#include "Cfg/Shop/Goods.h"

#include "Cfg/ExternalTypeUtil.h"
#include "Cfg/RecordText.h"

namespace Cfg::Shop {

Goods::Goods(CfgByteReader& buf) {
    Id = buf.ReadInt();
    // Name and Desc are adjacent strings, so swapping them would still parse and silently exchange
    // the texts.
    Name = buf.ReadString();
    Desc = buf.ReadString();
    // The full type name is needed because plain BuyMethod means the member here.
    BuyMethod = buf.ReadEnumAs<Cfg::Shop::BuyMethod>();
    Price = ExternalTypeUtil::NewFromCfgSafeInt(Transfer::SafeInt(buf));
    GoodsType = buf.ReadEnumAs<Cfg::Shop::GoodsType>();
    GoodsContent = buf.ReadEnumAs<Cfg::Shop::GoodsContent>();
    GoodsValue = ExternalTypeUtil::NewFromCfgSafeInt(Transfer::SafeInt(buf));
    // SafeInt takes one int from the stream, just as the plain read below does.
    DailyLimit = ExternalTypeUtil::NewFromCfgSafeInt(Transfer::SafeInt(buf));
    PerpetualLimit = buf.ReadInt();
}

std::string Goods::ToString() const {
    return RecordText()
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("Desc", Desc)
        .Field("BuyMethod", BuyMethod)
        .Field("Price", Price)
        .Field("GoodsType", GoodsType)
        .Field("GoodsContent", GoodsContent)
        .Field("GoodsValue", GoodsValue)
        .Field("DailyLimit", DailyLimit)
        .Field("PerpetualLimit", PerpetualLimit)
        .Done();
}

}  // namespace Cfg::Shop
