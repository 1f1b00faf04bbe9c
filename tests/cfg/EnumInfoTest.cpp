/*
 * Checks the lookups between enum values and their names. A template walks the Members of an enum
 * and converts each one both ways, and a second test covers values and names that belong to no
 * member.
 */
#include <gtest/gtest.h>

#include "Cfg/Common/Access.h"
#include "Cfg/Equips/EquipPart.h"
#include "Cfg/Equips/EquipQuality.h"
#include "Cfg/Players/HeroKey.h"
#include "Cfg/Players/PlayerAffix.h"
#include "Cfg/Quests/QuestRewardType.h"
#include "Cfg/Quests/QuestTargetType.h"
#include "Cfg/Quests/QuestType.h"
#include "Cfg/Shop/BuyMethod.h"
#include "Cfg/Shop/GoodsContent.h"
#include "Cfg/Shop/GoodsType.h"

using namespace Cfg;

namespace {

template <class E>
void ExpectNamesRoundTrip() {
    // Two members with the same value or the same name would fail here, since a lookup can give
    // back only one of them.
    for (const auto& m : EnumInfo<E>::Members) {
        EXPECT_EQ(EnumName(m.value), m.name);
        EXPECT_EQ(EnumFromName<E>(m.name), m.value);
    }
}

}  // namespace

TEST(EnumInfo, EveryMemberNameRoundTrips) {
    // The enums are listed by hand, so a new one is checked only after it gets its own line.
    ExpectNamesRoundTrip<Common::Access>();
    ExpectNamesRoundTrip<Equips::EquipPart>();
    ExpectNamesRoundTrip<Equips::EquipQuality>();
    ExpectNamesRoundTrip<Players::HeroKey>();
    ExpectNamesRoundTrip<Players::PlayerAffix>();
    ExpectNamesRoundTrip<Quests::QuestRewardType>();
    ExpectNamesRoundTrip<Quests::QuestTargetType>();
    ExpectNamesRoundTrip<Quests::QuestType>();
    ExpectNamesRoundTrip<Shop::BuyMethod>();
    ExpectNamesRoundTrip<Shop::GoodsContent>();
    ExpectNamesRoundTrip<Shop::GoodsType>();
}

TEST(EnumInfo, ValuesThatNameNoMemberHaveNoName) {
    // A cast accepts numbers that name no member, so EnumName has to answer with an empty name.
    EXPECT_TRUE(EnumName(static_cast<Shop::GoodsContent>(6)).empty());
    EXPECT_TRUE(EnumName(static_cast<Shop::GoodsContent>(19)).empty());
    EXPECT_TRUE(EnumName(static_cast<Equips::EquipPart>(0)).empty());
    EXPECT_EQ(EnumName(Shop::GoodsContent::DoubleMoney), "DoubleMoney");
    EXPECT_EQ(static_cast<int>(Equips::EquipQuality::General), 0);
    EXPECT_FALSE(EnumFromName<Players::PlayerAffix>("Nothing").has_value());
}
