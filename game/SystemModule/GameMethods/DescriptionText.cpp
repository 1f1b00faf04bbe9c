/*
 * Composes the rich-text descriptions of equipment, affixes, skills, artifacts and runes.
 * AppendAffixDesc writes the affix wording shared by the equipment, buff skill and artifact texts,
 * so a change there shows in all of them. Part and affix names are looked up as phrases by enum
 * member, while the figures come from the data passed in, GameFormula and the player data.
 */
#include "SystemModule/GameMethods/DescriptionText.h"

#include <cstdio>

#include "Cfg/EnumInfo.h"
#include "Data/GameData.h"
#include "Enums/SkillType.h"
#include "Misc/DefaultText.h"
#include "Misc/LocalizeUtil.h"
#include "SystemModule/GameMethods/AffixUtil.h"
#include "SystemModule/GameMethods/EquipUtil.h"
#include "SystemModule/GameMethods/GameFormula.h"

using Misc::LocalizeUtil;

namespace {

// A phrase of a group named by an enum member; a missing phrase shows the member's name.
template <class E>
std::string GroupPhrase(Misc::LocalizePhraseGroup& group, E value) {
    std::string name = Cfg::EnumNameOrNumber(value);
    return group.Translate(name).value_or(name);
}

// Shows the phrase's own name when it has no translation, so a gap in the language data stays
// visible instead of leaving a blank.
std::string Phrase(const Misc::LocalizePhrase& phrase) {
    return phrase.Translate().value_or(phrase.Name());
}

std::string TwoDecimals(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

void DescriptionText::AppendAffixDesc(std::string& out, Cfg::Players::PlayerAffix affix, float affixValue,
                                      bool containSymbol) {
    // The sign follows from the affix's number, not from its value: 4999 gets "+" and 5000 gets
    // "-". The value is printed as it is, so a negative one would show its own minus after this
    // sign. New affixes must be numbered on the right side of that border.
    if (containSymbol) out += static_cast<std::int32_t>(affix) > 4999 ? "-" : "+";
    out += "<b>";
    out += AffixUtil::ValueToString(affix, affixValue);
    out += "</b> ";
    out += GroupPhrase(LocalizeUtil::AffixGroup(), affix);
}

std::string DescriptionText::GetAffixDesc(Cfg::Players::PlayerAffix affix, float affixValue,
                                          bool containSymbol) {
    std::string out;
    AppendAffixDesc(out, affix, affixValue, containSymbol);
    return out;
}

std::string DescriptionText::GetEquipDescText(const Data::Model::EquipData& data, bool containTitle,
                                              bool containDamage, bool containNoAffixTip) {
    std::string out;
    if (containTitle) {
        out += "<size=110%><b>";
        out += EquipUtil::HandleNameColorByQuality(data, false);
        out += "</b></size>";
        // Only the damage line needs a break before it. Affix lines begin with their own, so a
        // title without damage adds none here.
        if (containDamage) out += "\n";
    }
    if (containDamage) {
        out += Phrase(LocalizeUtil::Damage());
        out += ":";
        out += data.Damage.ToString();
    }
    for (const auto& entry : data.Affixes) {
        out += "\n";
        AppendAffixDesc(out, entry.Affix, entry.Value, true);
    }
    if (containNoAffixTip && data.Affixes.empty()) out += "\n\n<#999999><i>无词缀</i></color>";
    return out;
}

std::string DescriptionText::GetEquipTipText(const Data::Model::EquipData& equip) {
    std::string out = "伤害:";
    // Shows the damage after the player's multiple for this part, whereas GetEquipDescText shows
    // the stored Damage.
    out += Data::GameData::Player().GetEquipMultiple(equip.Part, equip.Damage).ToString();
    if (equip.Enhancement > 0) out += "\n进阶次数:" + std::to_string(equip.Enhancement) + "次";
    if (!equip.Affixes.empty()) {
        out += "\n[=====词条=====]";
        for (const auto& entry : equip.Affixes) {
            out += "\n";
            AppendAffixDesc(out, entry.Affix, entry.Value, true);
        }
    }
    // A result of zero or less means there is no further step to announce, and the line is left
    // out. At level 18 with a result of 25, the text says 7 more levels and shows the multiplier
    // for level 25.
    const int next = GameFormula::GetNextEquipMultiplierLv(equip.Level);
    if (next > 0) {
        out += "\n\n再升<b>" + std::to_string(next - equip.Level) + "</b>级突破,伤害<b>x";
        out += GameFormula::GetEquipLvUpMultiplier(next).ToString();
        out += "</b>";
    }
    return out;
}

std::string DescriptionText::GetSkillInfoText(const Data::Model::SkillData& data) {
    return std::to_string(data.Level) + "级 " + std::to_string(data.Energy) + "能量 " +
           Misc::DefaultText(data.CooldownTime) + "s冷却时间";
}

std::string DescriptionText::GetSkillDescText(const Data::Model::SkillData& data) {
    switch (data.SkillType) {
        case Enums::SkillType::AffixBuff: {
            std::string out = "在<b>" + Misc::DefaultText(data.Duration) + "</b>秒内，增加";
            // No sign is wanted, as the sentence already says that the value is an increase.
            AppendAffixDesc(out, data.Affix, data.Value, false);
            return out;
        }
        case Enums::SkillType::Damage:
            // The value is a fraction of the click damage: 2.5 reads "250.00%".
            return "造成<b>" + TwoDecimals(data.Value * 100.0f) + "%</b>点击伤害";
        default:
            // Other skill types give an empty text, so a new type shows nothing until it gets a
            // case here.
            return {};
    }
}

std::string DescriptionText::GetArtifactDescText(const Cfg::Players::Artifact& artifactConfig,
                                                 std::int64_t lv, bool containTitle) {
    std::string out;
    if (containTitle) {
        out += "<#d99857><size=110%><b>";
        out += artifactConfig.Name;
        out += "</b></size></color>\n<line-height=120%><size=90%><#444444>";
        out += std::to_string(lv);
        out += "级</color></size></line-height>\n";
    }
    // The value is worked out from the config and the level passed in, so the text can also
    // describe a level the player does not have.
    AppendAffixDesc(out, artifactConfig.Affix, GameFormula::GetArtifactLvUpValue(0, artifactConfig, lv),
                    true);
    return out;
}

std::string DescriptionText::GetRunesDescText(Cfg::Equips::EquipPart part, std::int32_t count) {
    const std::string partName = GroupPhrase(LocalizeUtil::EquipPartGroup(), part);
    std::string out = "<size=22><b><#c8d6e8>";
    out += partName;
    out += " 符文石</color></b></size>\n拥有<b>";
    out += std::to_string(count);
    out += "</b>枚\n";
    out += partName;
    out += "部位装备 +<b>";
    // The multiple is a fraction, so 0.5 is shown as 50 before the percent sign. The product stays
    // a BFN, which leaves the formatting to its ToString.
    out += (GameFormula::GetPartRunesDamageMultiple(count) * BFN(100)).ToString();
    out += "%</b> 伤害(乘法)";
    return out;
}
