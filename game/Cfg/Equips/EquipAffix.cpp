/*
 * Reads an affix row as a part, a count and that many affixes, and prints it for diagnostics or
 * logs through RecordText.
 */
#include "Cfg/Equips/EquipAffix.h"

#include "Cfg/RecordText.h"

namespace Cfg::Equips {

EquipAffix::EquipAffix(CfgByteReader& buf) {
    EquipPart = buf.ReadEnumAs<Cfg::Equips::EquipPart>();
    {
        const std::int32_t n = buf.ReadContainerCount();
        Affixes.reserve(static_cast<std::size_t>(n));
        // Repeated affixes are kept, because InitEquipAffix counts each naming.
        for (std::int32_t i = 0; i < n; ++i)
            Affixes.push_back(buf.ReadEnumAs<Cfg::Players::PlayerAffix>());
    }
}

std::string EquipAffix::ToString() const {
    return RecordText().Field("EquipPart", EquipPart).Field("Affixes", Affixes).Done();
}

}  // namespace Cfg::Equips
