/*
 * Feeds game events into the quest records of the loaded game. Subscribe ties each event to a
 * small handler, which names a target type and calls AddProgress or SetProgress; both run through
 * Advance, which caps the value and completes the quest. Progress lives in the GameData records
 * and not in the component, so the static calls need no instance. Events raised while the
 * component is disabled are not counted.
 */
#include "SystemModule/QuestManager.h"

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Core/MainSceneManager.h"
#include "Core/RedDot/RedDotNodeConst.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Data/GameData.h"

namespace SystemModule {

using Cfg::Quests::QuestTargetType;
using Core::EventSystem::Events;
using Data::GameData;

namespace {

// Advance skips completed records, so this runs once per completion; the badge value is set to 1,
// not added to.
void Complete(Data::Model::QuestData& record) {
    record.IsComplete = true;
    const auto path = Core::RedDot::RedDotNodeConst::GetQuestRedPath(record.ID);
    Core::RedDot::RedDotSystem::Instance().SetValue(path, 1);
}

// progressOf returns the new progress before the cap. With a target of 100, a progress of 95 and
// an amount of 10, it gives 105, which is stored as 100 and completes the quest.
template <class NewProgress>
void Advance(QuestTargetType type, NewProgress progressOf) {
    auto* records = GameData::GetQuestDataByTargetType(type);
    if (!records) return;
    for (Data::Model::QuestData* record : *records) {
        // A completed quest is left as it is, so a lower value from SetProgress cannot take its
        // completion back.
        if (record->IsComplete) continue;
        const BFN& target = Cfg::ConfigTable::QuestTable().Get(record->ID).TargetProgress;
        record->Progress = BFN::Min(progressOf(*record), target);
        if (record->Progress >= target) Complete(*record);
    }
}

}  // namespace

void QuestManager::AddProgress(QuestTargetType type, const BFN& amount) {
    // Capturing by reference is enough, because Advance calls the lambda before it returns.
    Advance(type, [&amount](const Data::Model::QuestData& r) { return r.Progress + amount; });
}

void QuestManager::SetProgress(QuestTargetType type, const BFN& value) {
    // Ignores the old progress: a value of 7 replaces 9 as well as 5.
    Advance(type, [&value](const Data::Model::QuestData&) { return value; });
}

void QuestManager::RefreshQuests() {
    // Read once, so that all records are compared with the same moment.
    const double now = GameData::NowTime();
    for (auto& [id, record] : GameData::Player().QuestData) {
        const auto* quest = Cfg::ConfigTable::QuestTable().GetOrDefault(id);
        // A record whose quest is no longer in the table is passed over, and achievements have no
        // period to run out.
        if (!quest || quest->QuestType == Cfg::Quests::QuestType::Achievement) continue;
        // A quest still counts as running at exactly its EndTime; it is set up afresh only after
        // that.
        if (now > record.EndTime) GameData::InitQuestData(*quest, record);
    }
}

void QuestManager::OnStart() {
    // The scene's clock may start after this part: a quest reopened now takes the current period's end.
    Core::MainSceneManager::CalcTime();
    RefreshQuests();
}

void QuestManager::TapAttacked() {
    AddProgress(QuestTargetType::TapAttack, BFN::ONE);
}
void QuestManager::MoneyIncreased(BFN amount) {
    AddProgress(QuestTargetType::GetMoney, amount);
}
void QuestManager::MoneyReduced(BFN amount) {
    AddProgress(QuestTargetType::UseMoney, amount);
}
void QuestManager::SoulStorageIncreased(BFN amount) {
    AddProgress(QuestTargetType::GetSoulStorage, amount);
}
void QuestManager::SoulReduced(BFN amount) {
    AddProgress(QuestTargetType::UseSoul, amount);
}
void QuestManager::SkillPointIncreased(int count) {
    AddProgress(QuestTargetType::GetSkillPoint, BFN(count));
}
void QuestManager::KilledEnemy() {
    AddProgress(QuestTargetType::KillEnemy, BFN::ONE);
}
void QuestManager::KilledElite() {
    AddProgress(QuestTargetType::KillElite, BFN::ONE);
}
void QuestManager::KilledBoss() {
    AddProgress(QuestTargetType::KillBoss, BFN::ONE);
}
void QuestManager::KilledChest() {
    AddProgress(QuestTargetType::KillChestMonster, BFN::ONE);
}
void QuestManager::ReincarnationAfter() {
    AddProgress(QuestTargetType::Reincarnation, BFN::ONE);
}
void QuestManager::TappedBubble() {
    AddProgress(QuestTargetType::TapBubble, BFN::ONE);
}
void QuestManager::CriticalAttacked() {
    AddProgress(QuestTargetType::CriticalCount, BFN::ONE);
}
void QuestManager::UsedSkill() {
    AddProgress(QuestTargetType::UseSkill, BFN::ONE);
}
void QuestManager::DiamondReduced(int count) {
    AddProgress(QuestTargetType::UseDiamond, BFN(count));
}
// The number of levels counts, not the number of calls: ten levels in one event add 10, while
// EnhancedEquip adds 1 per event.
void QuestManager::LvUpEquip(int levels) {
    AddProgress(QuestTargetType::LvUpEquipment, BFN(levels));
}
void QuestManager::EnhancedEquip() {
    AddProgress(QuestTargetType::EnhanceEquipment, BFN::ONE);
}
void QuestManager::LvUpArtifact(int levels) {
    AddProgress(QuestTargetType::LvUpArtifact, BFN(levels));
}

// Serves two kinds of target. An event at level 12 sets ReachLv quests to 12 and adds 1 to LvUp
// quests.
void QuestManager::PlayerLevelUp() {
    SetProgress(QuestTargetType::ReachLv, BFN(GameData::Record().Lv));
    AddProgress(QuestTargetType::LvUp, BFN::ONE);
}

void QuestManager::ChangedArea() {
    // Takes the record's MaxAreaNumber and not the current area, while PassArea gains 1 with each
    // event.
    SetProgress(QuestTargetType::ReachArea, BFN(GameData::Record().MaxAreaNumber));
    AddProgress(QuestTargetType::PassArea, BFN::ONE);
}

// Sets the number of artifacts held, so the new one must already be stored when the event is
// raised, or the count is one short.
void QuestManager::SummonArtifact() {
    SetProgress(QuestTargetType::GetArtifact,
                BFN(static_cast<double>(GameData::Player().ArtifactData.size())));
}

// One list serves both directions, so whatever is added on enable is removed on disable. A new
// quest event needs its line only here, with a handler that takes the event's arguments.
void QuestManager::Subscribe(bool add) {
    auto bind = [this, add](auto& event, auto method) {
        if (add)
            event.Add(this, method);
        else
            event.Remove(this, method);
    };
    bind(Events::OnDailyRefresh, &QuestManager::DailyRefresh);
    bind(Events::OnTapAttack, &QuestManager::TapAttacked);
    bind(Events::OnMoneyIncrease, &QuestManager::MoneyIncreased);
    bind(Events::OnMoneyReduce, &QuestManager::MoneyReduced);
    bind(Events::OnSoulStorageIncrease, &QuestManager::SoulStorageIncreased);
    bind(Events::OnSoulReduce, &QuestManager::SoulReduced);
    bind(Events::OnSkillPointIncrease, &QuestManager::SkillPointIncreased);
    bind(Events::OnKillEnemy, &QuestManager::KilledEnemy);
    bind(Events::OnKillElite, &QuestManager::KilledElite);
    bind(Events::OnKillBoss, &QuestManager::KilledBoss);
    bind(Events::OnKillChest, &QuestManager::KilledChest);
    bind(Events::OnReincarnationAfter, &QuestManager::ReincarnationAfter);
    bind(Events::OnBubbleTap, &QuestManager::TappedBubble);
    bind(Events::OnLevelUp, &QuestManager::PlayerLevelUp);
    bind(Events::OnCriticalAttack, &QuestManager::CriticalAttacked);
    bind(Events::OnChangeArea, &QuestManager::ChangedArea);
    bind(Events::OnUseSkill, &QuestManager::UsedSkill);
    bind(Events::OnDiamondReduce, &QuestManager::DiamondReduced);
    bind(Events::OnLvUpEquip, &QuestManager::LvUpEquip);
    bind(Events::OnEnhanceEquipSuccess, &QuestManager::EnhancedEquip);
    bind(Events::OnSummonArtifactSuccess, &QuestManager::SummonArtifact);
    bind(Events::OnLvUpArtifact, &QuestManager::LvUpArtifact);
}

}  // namespace SystemModule
