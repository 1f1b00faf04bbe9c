/*
 * Reads one affix-value row and renders it as text; the constructor must read the fields in
 * exactly the order the file stores them.
 */
#include "Cfg/Equips/EquipAffixValue.h"

#include "Cfg/ExternalTypeUtil.h"
#include "Cfg/RecordText.h"

namespace Cfg::Equips {

EquipAffixValue::EquipAffixValue(CfgByteReader& buf) {
    Affix = buf.ReadEnumAs<Cfg::Players::PlayerAffix>();
    // The number is read as a SafeFloat transfer record, then unwrapped to a plain float.
    Value = ExternalTypeUtil::NewFromCfgSafeFloat(Transfer::SafeFloat(buf));
    FixedGrow = buf.ReadBool();
    IsCommon = buf.ReadBool();
}

std::string EquipAffixValue::ToString() const {
    return RecordText()
        .Field("Affix", Affix)
        .Field("Value", Value)
        .Field("FixedGrow", FixedGrow)
        .Field("IsCommon", IsCommon)
        .Done();
}

}  // namespace Cfg::Equips
