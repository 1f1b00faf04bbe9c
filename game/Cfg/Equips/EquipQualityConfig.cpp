/*
 * Reads one quality row, an enum number followed by four floats, and renders it as text. The bytes
 * carry no field names, so swapping two float reads would still succeed but exchange their values.
 */
#include "Cfg/Equips/EquipQualityConfig.h"

#include "Cfg/RecordText.h"

namespace Cfg::Equips {

EquipQualityConfig::EquipQualityConfig(CfgByteReader& buf) {
    Quality = buf.ReadEnumAs<Cfg::Equips::EquipQuality>();
    Probability = buf.ReadFloat();
    MaxProbability = buf.ReadFloat();
    AddProbabilityPercent = buf.ReadFloat();
    BaseAttributeMultiplier = buf.ReadFloat();
}

std::string EquipQualityConfig::ToString() const {
    return RecordText()
        .Field("Quality", Quality)
        .Field("Probability", Probability)
        .Field("MaxProbability", MaxProbability)
        .Field("AddProbabilityPercent", AddProbabilityPercent)
        .Field("BaseAttributeMultiplier", BaseAttributeMultiplier)
        .Done();
}

}  // namespace Cfg::Equips
