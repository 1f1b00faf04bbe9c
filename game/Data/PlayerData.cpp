/*
 * Works out the figures the player's state yields on demand, such as affix totals, equipment
 * damage and offline income, keeps running buffs in step with their affix sums, and turns the
 * state into JSON and back. BuffDict holds the buffs and BuffAffixDict the sums of their values,
 * so AddBuff and RemoveBuff change both together. Saving and loading share one field list, and
 * loading then drops the quest index and fills in rune counts.
 */
#include "Data/PlayerData.h"

#include <cmath>
#include <string>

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

// Looks up with find rather than operator[], so asking for an affix adds no zero entry to either
// map.
float PlayerData::GetAffixValue(PlayerAffix affix) const {
    float value = 0;
    if (auto it = AffixDict.find(affix); it != AffixDict.end()) value += it->second;
    if (auto it = BuffAffixDict.find(affix); it != BuffAffixDict.end()) value += it->second;
    return value;
}

// Only whole kills pay. With AutoDamage 1000, 60 seconds give 450 * 60 = 27000 damage; against 800
// health that is 33.75, so kills becomes 33 and the remainder is dropped.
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
        // A refresh replaces the two durations only. The old Value stays, so the sum in
        // BuffAffixDict still matches what RemoveBuff will subtract.
        it->second.Duration = buff.Duration;
        it->second.DurationRemainTime = buff.DurationRemainTime;
        return false;
    }
    // Must come before the emplace below, which moves buff away.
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
            // Buffs can share one affix: with 0.5 and 0.25 running, ending the second leaves 0.5,
            // and ending the first then leaves 0, which removes the entry.
            float remainder = a->second - buff.Value;
            if (remainder <= 0)
                BuffAffixDict.erase(a);
            else
                a->second = remainder;
        }
    }
    // Comes last because buff refers into this entry.
    BuffDict.erase(it);
}

void PlayerData::FillMissingEntries() {
    for (const auto& m : Cfg::EnumInfo<EquipPart>::Members)
        PartRunes.try_emplace(m.value, 0);
}

// The save form, key by key.
template <Model::RecordOf<PlayerData> Self, class Field>
void SaveFields(Self& p, Field&& field) {
    // Reading looks members up by these keys, so a renamed key makes existing saves fall back to
    // the value the record already holds.
    field("maxEnergy", p.MaxEnergy);
    field("currentEnergy", p.CurrentEnergy);
    field("talentPoint", p.TalentPoint);
    field("skillPoint", p.SkillPoint);
    field("runeFragments", p.RuneFragments);
    field("originalRunes", p.OriginalRunes);
    field("partRunes", RecordJson::NumberedKeys(p.PartRunes));
    field("equipDict", RecordJson::NumberedKeys(p.EquipDict));
    field("buffDict", RecordJson::NamedKeys(p.BuffDict));
    field("buffAffixDict", RecordJson::NamedKeys(p.BuffAffixDict));
    field("questData", RecordJson::IntKeyed(p.QuestData));
    field("shoppingData", RecordJson::IntKeyed(p.ShoppingData));
    field("heroData", RecordJson::NumberedKeys(p.HeroData));
    field("currentHero", p.CurrentHero);
    field("nextHero", p.NextHero);
    field("artifactData", RecordJson::IntKeyed(p.ArtifactData));
    field("money", p.Money);
    field("soulStorage", p.SoulStorage);
    field("soul", p.Soul);
    field("level", p.Level);
    field("currentExp", p.CurrentExp);
    field("lvUpExp", p.LvUpExp);
    field("diamond", p.Diamond);
    field("record", p.Record);
    field("area", p.Area);
    field("enhanceEquipList", p.EnhanceEquipList);
    field("skillList", p.SkillList);
}

void to_json(nlohmann::ordered_json& j, const PlayerData& p) {
    RecordJson::WriteFields(j, p);
}

namespace {

template <class J>
void ReadPlayer(const J& j, PlayerData& p) {
    RecordJson::ReadFields(j, p);
    // The index points at entries of QuestData, which reading clears and builds anew, so the old
    // pointers must not survive.
    p.TargetQuestDict.reset();
    // Runs after reading, so that saved counts stand and only absent parts get 0.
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
