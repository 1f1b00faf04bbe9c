/*
 * Builds an artifact row from a config byte stream and renders it as log text; both walk the
 * fields in the same order.
 */
#include "Cfg/Players/Artifact.h"

#include "Cfg/ExternalTypeUtil.h"
#include "Cfg/RecordText.h"

namespace Cfg::Players {

Artifact::Artifact(CfgByteReader& buf) {
    // Each read advances the stream, so these statements spell out the stored layout, and moving
    // one shifts the bytes that later fields receive.
    Id = buf.ReadInt();
    Name = buf.ReadString();
    Affix = buf.ReadEnumAs<Cfg::Players::PlayerAffix>();
    BaseValue = ExternalTypeUtil::NewFromCfgSafeFloat(Transfer::SafeFloat(buf));
    ValueRatio = buf.ReadFloat();
    PriceBase = buf.ReadFloat();
    PriceExponent = buf.ReadFloat();
    MaxLv = buf.ReadInt();
}

std::string Artifact::ToString() const {
    return RecordText()
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("Affix", Affix)
        .Field("BaseValue", BaseValue)
        .Field("ValueRatio", ValueRatio)
        .Field("PriceBase", PriceBase)
        .Field("PriceExponent", PriceExponent)
        .Field("MaxLv", MaxLv)
        .Done();
}

}  // namespace Cfg::Players
