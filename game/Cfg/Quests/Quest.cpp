/*
 * Reads a quest row from a config stream and formats it for logs, with both methods following the
 * same field order.
 */
#include "Cfg/Quests/Quest.h"

#include "Cfg/ExternalTypeUtil.h"
#include "Cfg/RecordText.h"

namespace Cfg::Quests {

Quest::Quest(CfgByteReader& buf) {
    Id = buf.ReadInt();
    Desc = buf.ReadString();
    QuestType = buf.ReadEnumAs<Cfg::Quests::QuestType>();
    PreQuestId = buf.ReadInt();
    HasPost = buf.ReadBool();
    TargetType = buf.ReadEnumAs<QuestTargetType>();
    // A big number takes two reads, a double coefficient and then a 64-bit exponent, before it is
    // converted to the game's own BFN.
    TargetProgress = ExternalTypeUtil::NewFromCfgBFN(Transfer::BFN(buf));
    RewardType = buf.ReadEnumAs<QuestRewardType>();
    RewardValue = ExternalTypeUtil::NewFromCfgBFN(Transfer::BFN(buf));
}

std::string Quest::ToString() const {
    return RecordText()
        .Field("Id", Id)
        .Field("Desc", Desc)
        .Field("QuestType", QuestType)
        .Field("PreQuestId", PreQuestId)
        .Field("HasPost", HasPost)
        .Field("TargetType", TargetType)
        .Field("TargetProgress", TargetProgress)
        .Field("RewardType", RewardType)
        .Field("RewardValue", RewardValue)
        .Done();
}

}  // namespace Cfg::Quests
