/*
 * Hands out the one shared object behind each localisation key. The group accessors return entries
 * of a single static array by fixed index, while each phrase accessor owns a static phrase built
 * from a literal key on its first call. Groups carry state, the texts they have found, which
 * ClearCaches resets through Groups. FixedKeys repeats the phrase keys as plain data, so a change
 * to a key has to be made in both places.
 */
#include "Misc/LocalizeUtil.h"

namespace Misc {

namespace {

// The array is built on the first call and lives until the process ends, so references to its
// entries stay valid. Its order is a contract with the accessors below, which pass the literal
// indices 0 to 5: moving "Skill" out of slot 4 would make SkillGroup look up the keys of another
// group. The index is not checked.
LocalizePhraseGroup& Group(int index) {
    static std::array<LocalizePhraseGroup, 6> groups{
        LocalizePhraseGroup("Affix"),     LocalizePhraseGroup("EquipQuality"),
        LocalizePhraseGroup("EquipPart"), LocalizePhraseGroup("EnhancePrefix"),
        LocalizePhraseGroup("Skill"),     LocalizePhraseGroup("Environment"),
    };
    return groups[index];
}

}  // namespace

// The reference is not const because Translate stores the texts it finds in the group. Code that
// copies the group instead fills a cache of its own, which ClearCaches does not reach.
LocalizePhraseGroup& LocalizeUtil::AffixGroup() {
    return Group(0);
}
LocalizePhraseGroup& LocalizeUtil::EquipQualityGroup() {
    return Group(1);
}
LocalizePhraseGroup& LocalizeUtil::EquipPartGroup() {
    return Group(2);
}
LocalizePhraseGroup& LocalizeUtil::EnhancePrefixGroup() {
    return Group(3);
}
LocalizePhraseGroup& LocalizeUtil::SkillGroup() {
    return Group(4);
}
LocalizePhraseGroup& LocalizeUtil::EnvironmentGroup() {
    return Group(5);
}

// Making the phrase only stores its key; the text is asked for when Translate runs, so a reference
// kept across a change of phrase table doesn't hold an old text. The const return keeps callers
// from setting an override that all other users of the phrase would see.
const LocalizePhrase& LocalizeUtil::Enhance() {
    static const LocalizePhrase phrase("TabBar/Enhance");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::Damage() {
    static const LocalizePhrase phrase("Attribute/Damage");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::BaseDamage() {
    static const LocalizePhrase phrase("Attribute/BaseDamage");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::TapDamage() {
    static const LocalizePhrase phrase("Attribute/TapDamage");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::AutoDamage() {
    static const LocalizePhrase phrase("Attribute/AutoDamage");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::FinalDamage() {
    static const LocalizePhrase phrase("Attribute/FinalDamage");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::MoveSpeed() {
    static const LocalizePhrase phrase("Attribute/MoveSpeed");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::Money() {
    static const LocalizePhrase phrase("Attribute/Money");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::Soul() {
    static const LocalizePhrase phrase("Attribute/Soul");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::SoulStorage() {
    static const LocalizePhrase phrase("Attribute/SoulStorage");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::Diamond() {
    static const LocalizePhrase phrase("Attribute/Diamond");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::TalentPoint() {
    static const LocalizePhrase phrase("Attribute/TalentPoint");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::SkillPoint() {
    static const LocalizePhrase phrase("Attribute/SkillPoint");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::Energy() {
    static const LocalizePhrase phrase("Attribute/Energy");
    return phrase;
}
// The key is spelled "Exp", unlike the method name, and FixedKeys lists the same spelling.
const LocalizePhrase& LocalizeUtil::EXP() {
    static const LocalizePhrase phrase("Attribute/Exp");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::OriginalRune() {
    static const LocalizePhrase phrase("Attribute/OriginalRune");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::RuneFragment() {
    static const LocalizePhrase phrase("Attribute/RuneFragment");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::LvDamageMultiple() {
    static const LocalizePhrase phrase("Attribute/LvDamageMultiple");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::SoulDamageMultiple() {
    static const LocalizePhrase phrase("Attribute/SoulDamageMultiple");
    return phrase;
}
// A fixed phrase adds no prefix of its own, so "Record/" has to be part of the literal, whereas a
// group puts its name in front.
const LocalizePhrase& LocalizeUtil::PlayTime() {
    static const LocalizePhrase phrase("Record/PlayTime");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::ReincarnationCount() {
    static const LocalizePhrase phrase("Record/ReincarnationCount");
    return phrase;
}
// This total has a key separate from "Attribute/Money", so a phrase table needs a text for both.
const LocalizePhrase& LocalizeUtil::MoneySum() {
    static const LocalizePhrase phrase("Record/MoneySum");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::SoulSum() {
    static const LocalizePhrase phrase("Record/SoulSum");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::ExpSum() {
    static const LocalizePhrase phrase("Record/ExpSum");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::SkillPointSum() {
    static const LocalizePhrase phrase("Record/SkillPointSum");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::KillEnemyNumber() {
    static const LocalizePhrase phrase("Record/KillEnemyNumber");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::KillChestNumber() {
    static const LocalizePhrase phrase("Record/KillChestNumber");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::KillEliteNumber() {
    static const LocalizePhrase phrase("Record/KillEliteNumber");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::KillBossNumber() {
    static const LocalizePhrase phrase("Record/KillBossNumber");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::MaxAreaNumber() {
    static const LocalizePhrase phrase("Record/MaxAreaNumber");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::CriticalNumber() {
    static const LocalizePhrase phrase("Record/CriticalNumber");
    return phrase;
}
const LocalizePhrase& LocalizeUtil::Unlock() {
    static const LocalizePhrase phrase("Word/Unlock");
    return phrase;
}

// The list is written by hand and holds one entry for each phrase accessor above. A new phrase
// needs its key here and a larger size in both the declaration and the definition. With too many
// entries the code doesn't compile, but with too few the rest are silently empty views.
const std::array<std::string_view, 32>& LocalizeUtil::FixedKeys() {
    static constexpr std::array<std::string_view, 32> keys{
        "TabBar/Enhance",
        "Attribute/Damage",
        "Attribute/BaseDamage",
        "Attribute/TapDamage",
        "Attribute/AutoDamage",
        "Attribute/FinalDamage",
        "Attribute/MoveSpeed",
        "Attribute/Money",
        "Attribute/Soul",
        "Attribute/SoulStorage",
        "Attribute/Diamond",
        "Attribute/TalentPoint",
        "Attribute/SkillPoint",
        "Attribute/Energy",
        "Attribute/Exp",
        "Attribute/OriginalRune",
        "Attribute/RuneFragment",
        "Attribute/LvDamageMultiple",
        "Attribute/SoulDamageMultiple",
        "Record/PlayTime",
        "Record/ReincarnationCount",
        "Record/MoneySum",
        "Record/SoulSum",
        "Record/ExpSum",
        "Record/SkillPointSum",
        "Record/KillEnemyNumber",
        "Record/KillChestNumber",
        "Record/KillEliteNumber",
        "Record/KillBossNumber",
        "Record/MaxAreaNumber",
        "Record/CriticalNumber",
        "Word/Unlock",
    };
    return keys;
}

// Returns pointers to the shared groups, not copies, so that changes made through them reach the
// objects the accessors return. The order matches the indices of Group.
std::array<LocalizePhraseGroup*, 6> LocalizeUtil::Groups() {
    return {&AffixGroup(),         &EquipQualityGroup(), &EquipPartGroup(),
            &EnhancePrefixGroup(), &SkillGroup(),        &EnvironmentGroup()};
}

void LocalizeUtil::ClearCaches() {
    for (LocalizePhraseGroup* g : Groups())
        *g = LocalizePhraseGroup(g->GroupName());
}

}  // namespace Misc
