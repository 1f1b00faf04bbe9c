#pragma once

#include <array>
#include <string_view>

#include "Misc/LocalizePhrase.h"
#include "Misc/LocalizePhraseGroup.h"

namespace Misc {

// Every localisation key the game uses: six groups whose names are known at run time, and the
// fixed phrases. Made on first use.
class LocalizeUtil {
public:
    static LocalizePhraseGroup& AffixGroup();
    static LocalizePhraseGroup& EquipQualityGroup();
    static LocalizePhraseGroup& EquipPartGroup();
    static LocalizePhraseGroup& EnhancePrefixGroup();
    static LocalizePhraseGroup& SkillGroup();
    static LocalizePhraseGroup& EnvironmentGroup();

    static const LocalizePhrase& Enhance();
    static const LocalizePhrase& Damage();
    static const LocalizePhrase& BaseDamage();
    static const LocalizePhrase& TapDamage();
    static const LocalizePhrase& AutoDamage();
    static const LocalizePhrase& FinalDamage();
    static const LocalizePhrase& MoveSpeed();
    static const LocalizePhrase& Money();
    static const LocalizePhrase& Soul();
    static const LocalizePhrase& SoulStorage();
    static const LocalizePhrase& Diamond();
    static const LocalizePhrase& TalentPoint();
    static const LocalizePhrase& SkillPoint();
    static const LocalizePhrase& Energy();
    static const LocalizePhrase& EXP();
    static const LocalizePhrase& OriginalRune();
    static const LocalizePhrase& RuneFragment();
    static const LocalizePhrase& LvDamageMultiple();
    static const LocalizePhrase& SoulDamageMultiple();
    static const LocalizePhrase& PlayTime();
    static const LocalizePhrase& ReincarnationCount();
    static const LocalizePhrase& MoneySum();
    static const LocalizePhrase& SoulSum();
    static const LocalizePhrase& ExpSum();
    static const LocalizePhrase& SkillPointSum();
    static const LocalizePhrase& KillEnemyNumber();
    static const LocalizePhrase& KillChestNumber();
    static const LocalizePhrase& KillEliteNumber();
    static const LocalizePhrase& KillBossNumber();
    static const LocalizePhrase& MaxAreaNumber();
    static const LocalizePhrase& CriticalNumber();
    static const LocalizePhrase& Unlock();

    // Every fixed key, for checking that a phrase table covers them.
    static const std::array<std::string_view, 32>& FixedKeys();
    static std::array<LocalizePhraseGroup*, 6> Groups();

    // Forgets the texts the groups have cached (tests switch phrase tables).
    static void ClearCaches();
};

}  // namespace Misc
