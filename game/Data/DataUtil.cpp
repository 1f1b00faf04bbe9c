/*
 * Puts together the player record of a new game from the config tables, the game formulas and the
 * built-in skills, and completes a loaded one. Control runs from InitData through InitPlayerData,
 * which calls one builder for each section of the record. FillMissing reuses the starting
 * equipment and skills for whatever a save lacks, so a change to a starting value also reaches
 * older saves with gaps. The advancement candidates are rolled at random, so two new games differ
 * in them.
 */
#include "Data/DataUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Cfg/ConfigTable.h"
#include "Data/Default/SkillDefaultData.h"
#include "SystemModule/GameMethods/GameFormula.h"

namespace Data {

using Cfg::Equips::EquipPart;
using Cfg::Players::PlayerAffix;

Api::Model::LoadDataVO DataUtil::InitData(double serverTime) {
    Api::Model::LoadDataVO data;
    data.Player = InitPlayerData(serverTime);
    return data;
}

PlayerData DataUtil::InitPlayerData(double serverTime) {
    const Cfg::TbGlobal& g = Cfg::ConfigTable::Global();
    PlayerData p;
    p.Level = 1;
    p.MaxEnergy = g.InitMaxEnergy();
    p.CurrentEnergy = g.InitCurrentEnergy();
    p.LvUpExp = GameFormula::GetLvUpExp(BFN(1));
    p.AffixDict = InitPlayerAffix();
    p.Area = InitArea();
    p.Record = InitRecord(serverTime);
    // The temporary list lives until the loop ends, so its pieces can be moved into the dictionary
    // instead of copied.
    for (Model::EquipData& piece : InitEquip())
        p.EquipDict[piece.Part] = std::move(piece);
    // The worn pieces start at advancement 0, so the first candidates, for the weapon, are one
    // step ahead at 1.
    p.EnhanceEquipList = BuildEnhanceEquip(EquipPart::Weapon, 1);
    p.SkillList = InitSkillList();
    p.PartRunes = InitPartRunes();
    // Besides returning the owned heroes, this call writes CurrentHero and NextHero straight into
    // p.
    p.HeroData = InitHeroes(p);
    return p;
}

std::map<PlayerAffix, float> DataUtil::InitPlayerAffix() {
    // Every affix gets an entry at 0 first; the four starting values must come after the loop or
    // it would wipe them.
    std::map<PlayerAffix, float> map;
    for (const auto& m : Cfg::EnumInfo<PlayerAffix>::Members)
        map[m.value] = 0;
    map[PlayerAffix::CriticalChance] = 0.01f;
    map[PlayerAffix::CriticalDamage] = 2;
    map[PlayerAffix::ChestChance] = 0.01f;
    map[PlayerAffix::ChestMoneyMultiplier] = 10;
    return map;
}

Model::AreaData DataUtil::InitArea() {
    // Filled by position in AreaData's field order: area 1, enemy 1 of 10, a plain area. Swapping
    // the integer fields there would still compile and mix these up.
    return {1, 1, 10, Enums::AreaType::General};
}

Model::RecordData DataUtil::InitRecord(double serverTime) {
    Model::RecordData record;
    record.PlayTime = 0;
    // GameData::NowTime adds the play time to this stamp, so the clock of a new game counts on
    // from the server's time.
    record.LastSaveTime = serverTime;
    return record;
}

Model::EquipData DataUtil::InitEquipPiece(EquipPart part) {
    Model::EquipData piece;
    piece.Part = part;
    piece.Level = 1;
    piece.Quality = Cfg::Equips::EquipQuality::General;
    piece.Enhancement = 0;
    piece.Damage = BFN(static_cast<double>(Cfg::ConfigTable::Global().InitEquipDamage()));
    // The base damage reads the base price.
    piece.BasePrice = GameFormula::GetEquipBasePrice(piece);
    piece.BaseDamage = GameFormula::GetEquipBaseDamage(piece);
    return piece;
}

std::vector<Model::EquipData> DataUtil::InitEquip() {
    std::vector<Model::EquipData> pieces;
    for (const auto& m : Cfg::EnumInfo<EquipPart>::Members)
        pieces.push_back(InitEquipPiece(m.value));
    return pieces;
}

std::vector<Model::SkillData> DataUtil::InitSkillList() {
    std::vector<Model::SkillData> list = Default::SkillDefaultData::SkillList();
    for (Model::SkillData& skill : list)
        skill.Level = 1;
    return list;
}

std::map<EquipPart, std::int32_t> DataUtil::InitPartRunes() {
    std::map<EquipPart, std::int32_t> runes;
    for (const auto& m : Cfg::EnumInfo<EquipPart>::Members)
        runes[m.value] = 0;
    return runes;
}

// The order of the hero table decides who is fielded: the first DefaultOwn row becomes both
// current and next hero, later ones are only owned. With no such row the map is empty and both
// hero fields stay as they were.
std::map<Cfg::Players::HeroKey, std::int32_t> DataUtil::InitHeroes(PlayerData& record) {
    std::map<Cfg::Players::HeroKey, std::int32_t> heroes;
    bool first = true;
    for (const auto& hero : Cfg::ConfigTable::Heroes()) {
        if (hero.Access != Cfg::Common::Access::DefaultOwn) continue;
        heroes[hero.Key] = 1;
        if (first) {
            record.CurrentHero = hero.Key;
            record.NextHero = hero.Key;
            first = false;
        }
    }
    return heroes;
}

std::vector<Model::EquipData> DataUtil::BuildEnhanceEquip(EquipPart part, std::int32_t enhancement) {
    const auto& qualities = Cfg::ConfigTable::EquipQualityConfig();
    const std::vector<PlayerAffix>& affixes = Cfg::ConfigTable::EquipAffix().Get(part);
    std::vector<Model::EquipData> list;
    for (int i = 0; i < Cfg::ConfigTable::Global().PendingEnhanceCount(); ++i) {
        Model::EquipData piece;
        piece.Level = 1;
        piece.Part = part;
        piece.Enhancement = enhancement;
        // The price comes before the damage, which reads it. The quality is rolled after both, so
        // the two formulas see the default General quality.
        piece.BasePrice = GameFormula::GetEquipBasePrice(piece);
        piece.BaseDamage = GameFormula::GetEquipBaseDamage(piece);
        piece.Quality = GameFormula::GetRandomQuality(enhancement);
        float m = qualities.Get(piece.Quality).BaseAttributeMultiplier;
        // The roll adds at most 0.01 to the quality's multiplier. With a multiplier of 1.5 and a
        // base damage of 100, a roll of 1.504 gives 150.4, which Ceil lifts to 151.
        float r = GameFormula::Random().Range(m, m + 0.01f);
        piece.Damage = (piece.BaseDamage * BFN(static_cast<double>(r))).Ceil();
        // A part with no affixes listed leaves nothing to pick from, so its candidates carry none;
        // otherwise each gets exactly one.
        if (!affixes.empty()) {
            PlayerAffix affix = affixes[GameFormula::Random().Index(affixes.size())];
            piece.Affixes.push_back(GameFormula::GetEquipAffixValue(affix, enhancement));
        }
        list.push_back(std::move(piece));
    }
    return list;
}

void DataUtil::FillMissing(PlayerData& player) {
    player.FillMissingEntries();
    // Areas and levels count from 1, and the next one must be countable: a save may hold any number.
    constexpr std::int32_t kLast = std::numeric_limits<std::int32_t>::max() - 1;
    // A saved 0 or -5 becomes 1, and 2147483647 becomes 2147483646, so adding 1 still fits the
    // type.
    player.Area.Number = std::clamp(player.Area.Number, 1, kLast);
    player.Level = std::clamp(player.Level, 1, kLast);
    for (const auto& m : Cfg::EnumInfo<EquipPart>::Members)
        if (!player.EquipDict.contains(m.value)) player.EquipDict.emplace(m.value, InitEquipPiece(m.value));
    const auto& builtIn = Default::SkillDefaultData::SkillList();
    // Missing skills are found by count, not by key: a save with three gets the built-in entries
    // at index 3 and 4. This relies on saves keeping the built-in order, so a new skill belongs at
    // the end of that list.
    for (std::size_t i = player.SkillList.size(); i < builtIn.size(); ++i) {
        Model::SkillData skill = builtIn[i];
        skill.Level = 1;
        player.SkillList.push_back(std::move(skill));
    }
}

}  // namespace Data
