/*
 * Reads a summon price row from a config stream and formats it for logs.
 */
#include "Cfg/Players/ArtifactSummon.h"

#include "Cfg/ExternalTypeUtil.h"
#include "Cfg/RecordText.h"

namespace Cfg::Players {

ArtifactSummon::ArtifactSummon(CfgByteReader& buf) {
    // Both columns are ints, so swapping the reads would still parse.
    Count = buf.ReadInt();
    Cost = ExternalTypeUtil::NewFromCfgSafeInt(Transfer::SafeInt(buf));
}

std::string ArtifactSummon::ToString() const {
    return RecordText().Field("Count", Count).Field("Cost", Cost).Done();
}

}  // namespace Cfg::Players
