#include "Data/PlayerData.h"

#include <cmath>
#include <string>

#include "Misc/DictionaryWithEnumKeyConverter.h"
#include "Service/PlayerService.h"
#include "SystemModule/GameMethods/GameFormula.h"

namespace Data {

using Model::RecordJson;

BFN PlayerData::OfflineSecondDamage() const {
    return AutoDamage * 0.45;
}

PlayerData::EquipPart PlayerData::NowEnhanceEquipPart() const {
    return EnhanceEquipList.empty() ? EquipPart::Weapon : EnhanceEquipList.front().Part;
}

float PlayerData::GetAffixValue(PlayerAffix affix) const {
    float value = 0;
    if (auto it = AffixDict.find(affix); it != AffixDict.end()) value += it->second;
    if (auto it = BuffAffixDict.find(affix); it != BuffAffixDict.end()) value += it->second;
    return value;
}

BFN PlayerData::GetOfflineMoney(double seconds, BFN& kills) const {
    BFN totalDamage = OfflineSecondDamage() * BFN(seconds);
    // An elite or boss area counts as the plain area before it.
    std::int32_t area = Area.Number - (Area.Type != Enums::AreaType::General ? 1 : 0);
    BFN enemyHp =
        GameFormula::GetEnemyHP(area, BFN(static_cast<double>(GetAffixValue(PlayerAffix::BossHealth))));
    BFN moneyPerKill = GameFormula::GetDropMoney(
        area, BFN(static_cast<double>(GetAffixValue(PlayerAffix::DropMoneyMultiplier))), BFN::ZERO);
    kills = (totalDamage / enemyHp).Floor();
    return Service::PlayerService::GetRealMoney(*this, kills * moneyPerKill);
}

BFN PlayerData::GetEquipMultiple(EquipPart part, const BFN& damage) const {
    auto it = equipMultiple_.find(part);
    BFN value = it == equipMultiple_.end()
                    ? damage
                    : damage * (BFN::ONE + AllDamageMultiple) * (BFN::ONE + it->second);
    return value.Floor();
}

bool PlayerData::AddBuff(Model::BuffData buff) {
    // A buff whose key names no skill has no slot to live in: it is refused.
    if (!buff.SkillKey) return false;
    std::optional<Enums::SkillKey> key = Cfg::EnumFromName<Enums::SkillKey>(*buff.SkillKey);
    if (!key) return false;
    if (auto it = BuffDict.find(*key); it != BuffDict.end()) {
        it->second.Duration = buff.Duration;
        it->second.DurationRemainTime = buff.DurationRemainTime;
        return false;
    }
    if (buff.SkillType == Enums::SkillType::AffixBuff) BuffAffixDict[buff.Affix] += buff.Value;
    BuffDict.emplace(*key, std::move(buff));
    return true;
}

void PlayerData::RemoveBuff(std::string_view skillKey) {
    std::optional<Enums::SkillKey> key = Cfg::EnumFromName<Enums::SkillKey>(skillKey);
    if (!key) return;
    auto it = BuffDict.find(*key);
    if (it == BuffDict.end()) return;
    const Model::BuffData& buff = it->second;
    if (buff.SkillType == Enums::SkillType::AffixBuff) {
        if (auto a = BuffAffixDict.find(buff.Affix); a != BuffAffixDict.end()) {
            float remainder = a->second - buff.Value;
            if (remainder <= 0)
                BuffAffixDict.erase(a);
            else
                a->second = remainder;
        }
    }
    BuffDict.erase(it);
}

void PlayerData::FillMissingEntries() {
    for (const auto& m : Cfg::EnumInfo<EquipPart>::Members)
        PartRunes.try_emplace(m.value, 0);
}

void to_json(nlohmann::ordered_json& j, const PlayerData& p) {
    using Json = nlohmann::ordered_json;
    using Converter = Misc::DictionaryWithEnumKeyConverter;
    j = Json::object();
    j["maxEnergy"] = p.MaxEnergy;
    j["currentEnergy"] = p.CurrentEnergy;
    j["talentPoint"] = p.TalentPoint;
    j["skillPoint"] = p.SkillPoint;
    j["runeFragments"] = p.RuneFragments;
    j["originalRunes"] = p.OriginalRunes;
    j["partRunes"] = Converter::Write<Json>(p.PartRunes);
    j["equipDict"] = Converter::Write<Json>(p.EquipDict);

    Json buffs = Json::object();
    for (const auto& [key, buff] : p.BuffDict)
        buffs[RecordJson::EnumKey(key)] = buff;
    j["buffDict"] = std::move(buffs);

    Json buffAffixes = Json::object();
    for (const auto& [affix, value] : p.BuffAffixDict)
        buffAffixes[RecordJson::EnumKey(affix)] = RecordJson::Float(value);
    j["buffAffixDict"] = std::move(buffAffixes);

    Json quests = Json::object();
    for (const auto& [id, quest] : p.QuestData)
        quests[std::to_string(id)] = quest;
    j["questData"] = std::move(quests);

    Json shopping = Json::object();
    for (const auto& [id, record] : p.ShoppingData)
        shopping[std::to_string(id)] = record;
    j["shoppingData"] = std::move(shopping);

    j["heroData"] = Converter::Write<Json>(p.HeroData);
    j["currentHero"] = p.CurrentHero;
    j["nextHero"] = p.NextHero;

    Json artifacts = Json::object();
    for (const auto& [id, level] : p.ArtifactData)
        artifacts[std::to_string(id)] = level;
    j["artifactData"] = std::move(artifacts);

    j["money"] = p.Money;
    j["soulStorage"] = p.SoulStorage;
    j["soul"] = p.Soul;
    j["level"] = p.Level;
    j["currentExp"] = p.CurrentExp;
    j["lvUpExp"] = p.LvUpExp;
    j["diamond"] = p.Diamond;
    j["record"] = p.Record;
    j["area"] = p.Area;
    j["enhanceEquipList"] = p.EnhanceEquipList;
    j["skillList"] = p.SkillList;
}

namespace {

template <class J>
const J* Member(const J& j, std::string_view name) {
    const J* member = Misc::JsonNaming::Find(j, name);
    return member && !member->is_null() ? member : nullptr;
}

template <class E, class V, class J>
void ReadNamedEnumMap(const J& j, std::string_view name, std::map<E, V>& out) {
    const J* object = Member(j, name);
    if (!object) return;
    out.clear();
    for (auto it = object->begin(); it != object->end(); ++it) {
        std::optional<E> key = RecordJson::EnumFromKey<E>(it.key());
        if (!key)
            throw std::invalid_argument("'" + it.key() + "' names no member for \"" + std::string(name) +
                                        "\"");
        out[*key] = RecordJson::Value<V>(it.value());
    }
}

template <class K, class V, class J>
void ReadIntMap(const J& j, std::string_view name, std::map<K, V>& out) {
    const J* object = Member(j, name);
    if (!object) return;
    out.clear();
    for (auto it = object->begin(); it != object->end(); ++it)
        out[RecordJson::IntFromKey<K>(it.key())] = RecordJson::Value<V>(it.value());
}

template <class Map, class J>
void ReadNumberedEnumMap(const J& j, std::string_view name, Map& out) {
    if (const J* object = Member(j, name)) Misc::DictionaryWithEnumKeyConverter::Read(*object, out);
}

template <class J>
void ReadPlayer(const J& j, PlayerData& p) {
    RecordJson::Read(j, "maxEnergy", p.MaxEnergy);
    RecordJson::Read(j, "currentEnergy", p.CurrentEnergy);
    RecordJson::Read(j, "talentPoint", p.TalentPoint);
    RecordJson::Read(j, "skillPoint", p.SkillPoint);
    RecordJson::Read(j, "runeFragments", p.RuneFragments);
    RecordJson::Read(j, "originalRunes", p.OriginalRunes);
    ReadNumberedEnumMap(j, "partRunes", p.PartRunes);
    ReadNumberedEnumMap(j, "equipDict", p.EquipDict);
    ReadNamedEnumMap(j, "buffDict", p.BuffDict);
    ReadNamedEnumMap(j, "buffAffixDict", p.BuffAffixDict);
    ReadIntMap(j, "questData", p.QuestData);
    ReadIntMap(j, "shoppingData", p.ShoppingData);
    ReadNumberedEnumMap(j, "heroData", p.HeroData);
    RecordJson::Read(j, "currentHero", p.CurrentHero);
    RecordJson::Read(j, "nextHero", p.NextHero);
    ReadIntMap(j, "artifactData", p.ArtifactData);
    RecordJson::Read(j, "money", p.Money);
    RecordJson::Read(j, "soulStorage", p.SoulStorage);
    RecordJson::Read(j, "soul", p.Soul);
    RecordJson::Read(j, "level", p.Level);
    RecordJson::Read(j, "currentExp", p.CurrentExp);
    RecordJson::Read(j, "lvUpExp", p.LvUpExp);
    RecordJson::Read(j, "diamond", p.Diamond);
    RecordJson::Read(j, "record", p.Record);
    RecordJson::Read(j, "area", p.Area);
    RecordJson::Read(j, "enhanceEquipList", p.EnhanceEquipList);
    RecordJson::Read(j, "skillList", p.SkillList);
    p.TargetQuestDict.reset();
    p.FillMissingEntries();
}

}  // namespace

void from_json(const nlohmann::ordered_json& j, PlayerData& p) {
    ReadPlayer(j, p);
}
void from_json(const nlohmann::json& j, PlayerData& p) {
    ReadPlayer(j, p);
}

}  // namespace Data
