#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "Cfg/Equips/EquipQuality.h"
#include "Cfg/Players/Artifact.h"
#include "Cfg/Players/Hero.h"
#include "Cfg/Players/PlayerAffix.h"
#include "Data/Model/AffixModel.h"
#include "Data/Model/EquipData.h"
#include "Data/Model/SkillData.h"
#include "Misc/BFN.h"

// The balance of the game as pure functions of their arguments, the global constants, the
// furthest area reached and the random source.
class GameFormula {
public:
    // Every random draw of the rules goes through here, so that tests can fix the numbers.
    class RandomSource {
    public:
        using Generator = std::function<float()>;

        // Uniform in [0, 1].
        float Value();
        float Range(float min, float max) { return min + (max - min) * Value(); }
        // Uniform in [0, count); 0 for an empty range.
        std::size_t Index(std::size_t count);
        // An empty generator goes back to the game's own, seeded once from the system's entropy.
        void Set(Generator generator) { _generator = std::move(generator); }

    private:
        Generator _generator;
    };
    static RandomSource& Random();

    // Area and enemy.
    static BFN GetEnemyHP(int area, BFN bossHPReducePercent);
    static BFN GetDropMoney(int area, BFN dropMoneyMultiplier, BFN tenfoldMoneyChance);
    static BFN GetTapMoney(int lv, float dropMoneyMultiplier);
    static BFN GetTapHP(int lv, float bossHPReducePercent);
    static BFN GetDropSoul(int lv, bool repeat);
    static BFN GetEnemyExp(int area);

    // Equipment.
    static BFN GetEquipBasePrice(const Data::Model::EquipData& data);
    static BFN GetEquipBaseDamage(const Data::Model::EquipData& data);
    static BFN GetEquipEnhancePrice(const Data::Model::EquipData& data, float enhanceMoneyReducePercent);
    static BFN GetEquipLvUpTotalCost(const Data::Model::EquipData& data, int targetLv);
    static BFN GetEquipLvUpMoney(const Data::Model::EquipData& data, int lv, float lvUpMoneyReducePercent);
    static BFN GetEquipLvUpMultiplier(int lv);
    static int GetNextEquipMultiplierLv(int lv);
    static int GetPrevEquipMultiplierLv(int lv);
    static BFN GetEquipLvUpTotalMultiplier(int lv);
    static BFN GetEquipLvUpDamage(const Data::Model::EquipData& data, int lv, BFN& multiple);
    static Cfg::Equips::EquipQuality GetRandomQuality(int enhanceCount);
    static void GetQualityProbability(int enhanceCount);
    static Data::Model::AffixModel GetEquipAffixValue(Cfg::Players::PlayerAffix affix, int enhanceCount);

    // Artifacts and heroes.
    static BFN GetArtifactLvUpTotalCost(const Cfg::Players::Artifact& artifactConfig, int64_t targetLv);
    static BFN GetArtifactLvUpSoul(int64_t nowLv, const Cfg::Players::Artifact& artifactConfig,
                                   int64_t lvNumber);
    static float GetArtifactLvUpTotalValue(const Cfg::Players::Artifact& artifactConfig, int64_t targetLv);
    static float GetArtifactLvUpValue(int64_t nowLv, const Cfg::Players::Artifact& artifactConfig,
                                      int64_t lvNumber);
    static int GetHeroLvUpPrice(int lv, const Cfg::Players::Hero& heroConfig);
    static float GetHeroAffixValue(int lv, float baseValue, const Cfg::Players::Hero& heroConfig);

    // Player level, skills and runes.
    static BFN GetLvUpExp(BFN lv);
    static BFN GetLvDamageMultiple(int lv);
    static int getLvUpSkillPoint(const Data::Model::SkillData& data) { return data.Level; }
    static BFN GetPartRunesDamageMultiple(int count);
};
