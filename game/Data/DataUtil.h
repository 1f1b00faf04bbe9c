#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Api/Model/LoadDataVO.h"
#include "Cfg/Equips/EquipPart.h"
#include "Cfg/Players/HeroKey.h"
#include "Cfg/Players/PlayerAffix.h"
#include "Data/PlayerData.h"

namespace Data {

// Builds the player record of a new game, and the fresh one a reincarnation starts from.
class DataUtil {
public:
    static Api::Model::LoadDataVO InitData(double serverTime);
    static PlayerData InitPlayerData(double serverTime);

    static std::map<Cfg::Players::PlayerAffix, float> InitPlayerAffix();
    static Model::AreaData InitArea();
    static Model::RecordData InitRecord(double serverTime);
    static std::vector<Model::EquipData> InitEquip();
    // Copies of the built-in skills at level 1; the built-in records are never handed out.
    static std::vector<Model::SkillData> InitSkillList();
    static std::map<Cfg::Equips::EquipPart, std::int32_t> InitPartRunes();
    // The heroes owned from the start at level 1; the first goes on the field now and next time.
    static std::map<Cfg::Players::HeroKey, std::int32_t> InitHeroes(PlayerData& record);

    // The advancement candidates for the part at that advancement count.
    static std::vector<Model::EquipData> BuildEnhanceEquip(Cfg::Equips::EquipPart part,
                                                           std::int32_t enhancement);

    // A starting piece of the part: level 1, the starting damage, prices by the formulas.
    static Model::EquipData InitEquipPiece(Cfg::Equips::EquipPart part);
    // After loading a save: equipment for every part and every built-in skill, so nothing indexes a
    // missing entry.
    static void FillMissing(PlayerData& player);
};

}  // namespace Data
