#pragma once

#include "Cfg/Quests/QuestTargetType.h"
#include "Misc/BFN.h"
#include "engine/scene/Component.h"

namespace SystemModule {

// Turns game events into quest progress while the main scene runs: each event advances the open
// quests of its target type, completes those that reach their target and lights their badge. Daily
// and weekly quests whose period has ended open again at the start and on every daily refresh.
class QuestManager : public engine::Component {
public:
    // Progress + amount, capped at the target, on every open quest of the type.
    static void AddProgress(Cfg::Quests::QuestTargetType type, const BFN& amount);
    // Progress = value (lower values lower it), capped at the target, on every open quest of the type.
    static void SetProgress(Cfg::Quests::QuestTargetType type, const BFN& value);
    static void RefreshQuests();

    void TapAttacked();
    void MoneyIncreased(BFN amount);
    void MoneyReduced(BFN amount);
    void SoulStorageIncreased(BFN amount);
    void SoulReduced(BFN amount);
    void SkillPointIncreased(int count);
    void KilledEnemy();
    void KilledElite();
    void KilledBoss();
    void KilledChest();
    void ReincarnationAfter();
    void TappedBubble();
    void PlayerLevelUp();
    void CriticalAttacked();
    void ChangedArea();
    void UsedSkill();
    void DiamondReduced(int count);
    void LvUpEquip(int levels);
    void EnhancedEquip();
    void SummonArtifact();
    void LvUpArtifact(int levels);
    void DailyRefresh() { RefreshQuests(); }

protected:
    void OnEnable() override { Subscribe(true); }
    void OnStart() override;
    void OnDisable() override { Subscribe(false); }

private:
    void Subscribe(bool add);
};

}  // namespace SystemModule
