#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "Cfg/Equips/EquipPart.h"
#include "Cfg/Players/HeroKey.h"
#include "Cfg/Players/PlayerAffix.h"
#include "Cfg/Quests/QuestTargetType.h"
#include "Data/Model/AreaData.h"
#include "Data/Model/BuffData.h"
#include "Data/Model/EquipData.h"
#include "Data/Model/QuestData.h"
#include "Data/Model/RecordData.h"
#include "Data/Model/ShoppingData.h"
#include "Data/Model/SkillData.h"
#include "Enums/SkillKey.h"
#include "Misc/BFN.h"

namespace Data {

// An optional that a copy of its holder does not take over (an index into the holder's own records).
template <class T>
struct NotCopied : std::optional<T> {
    NotCopied() = default;
    NotCopied(const NotCopied&) : std::optional<T>() {}
    NotCopied& operator=(const NotCopied&) {
        this->reset();
        return *this;
    }
    NotCopied(NotCopied&&) = default;
    NotCopied& operator=(NotCopied&&) = default;
};

// The one mutable game state and the root of the player save. Currencies, energy, experience and level
// change only through PlayerManager; the derived members only through PlayerService.
class PlayerData {
public:
    using EquipPart = Cfg::Equips::EquipPart;
    using PlayerAffix = Cfg::Players::PlayerAffix;
    using HeroKey = Cfg::Players::HeroKey;

    BFN Money;
    std::int32_t Diamond = 0;
    BFN SoulStorage;
    BFN Soul;
    std::int32_t Level = 1;
    BFN LvUpExp;
    BFN CurrentExp;
    std::int32_t MaxEnergy = 0;
    // May stand below 0 after a cost larger than what was left, and above MaxEnergy.
    std::int32_t CurrentEnergy = 0;
    std::int32_t TalentPoint = 0;
    std::int32_t SkillPoint = 0;
    std::int32_t RuneFragments = 0;
    std::int32_t OriginalRunes = 0;
    std::map<EquipPart, std::int32_t> PartRunes;
    Model::RecordData Record;
    Model::AreaData Area;
    std::map<EquipPart, Model::EquipData> EquipDict;
    std::vector<Model::EquipData> EnhanceEquipList;
    std::vector<Model::SkillData> SkillList;
    std::map<Enums::SkillKey, Model::BuffData> BuffDict;
    std::map<PlayerAffix, float> BuffAffixDict;
    std::map<std::int32_t, Model::QuestData> QuestData;
    std::map<std::int32_t, Model::ShoppingData> ShoppingData;
    std::map<HeroKey, std::int32_t> HeroData;
    HeroKey CurrentHero{};
    HeroKey NextHero{};
    std::map<std::int32_t, std::int64_t> ArtifactData;

    // Derived, never saved.
    BFN Damage;
    BFN TapDamage;
    BFN AutoDamage;
    float MoveSpeed = 0;
    std::map<PlayerAffix, float> AffixDict;
    BFN AllDamageMultiple;
    // Quest records by target type, built on first use (GameData::GetQuestDataByTargetType).
    // A copy of the record builds its own.
    NotCopied<std::map<Cfg::Quests::QuestTargetType, std::vector<Model::QuestData*>>> TargetQuestDict;

    const std::map<EquipPart, BFN>& EquipMultiple() const { return equipMultiple_; }
    void AddEquipMultiple(EquipPart part, BFN value) { equipMultiple_[part] = value; }

    // The damage credited per second of absence.
    BFN OfflineSecondDamage() const;
    // The part of the pending candidates; Weapon when there are none.
    EquipPart NowEnhanceEquipPart() const;

    // The affix total with the active buffs; an affix nobody gives reads 0.
    float GetAffixValue(PlayerAffix affix) const;
    // The money that this many seconds away earn; kills receives the enemies counted as beaten.
    BFN GetOfflineMoney(double seconds, BFN& kills) const;
    // The effective damage of a piece of that part with the given own damage.
    BFN GetEquipMultiple(EquipPart part, const BFN& damage) const;

    // Starts a buff, or refreshes the duration of the active one of that key (then false).
    bool AddBuff(Model::BuffData buff);
    void RemoveBuff(std::string_view skillKey);

    // Puts in what code indexes and a damaged or old save may lack: a rune count for every part.
    void FillMissingEntries();

private:
    std::map<EquipPart, BFN> equipMultiple_;
};

void to_json(nlohmann::ordered_json& j, const PlayerData& p);
void from_json(const nlohmann::ordered_json& j, PlayerData& p);
void from_json(const nlohmann::json& j, PlayerData& p);

}  // namespace Data
