/*
 * Runs the skill bar and the row of active buffs. Remaining times live in the player's data, not
 * in the widgets: one routine per cooldown or buff subtracts the frame time from the record and
 * redraws its widget. Box i in skillBoxList belongs to skill i in the player's list, and that
 * index, not a pointer, is carried across frames. OnStart builds the boxes; a later enable
 * restarts the routines from the records.
 */
#include "UI/SkillUIController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "Cfg/EnumInfo.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Enums/SkillKey.h"
#include "Misc/LocalizeUtil.h"
#include "Misc/ResourceUtil.h"
#include "Player/PlayerManager.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/SkillManager.h"
#include "UI/GlobalUI.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIDocument.h"

using Core::EventSystem::Events;
using Data::GameData;
using Enums::SkillKey;

namespace {

// The player's record of a running buff, looked up afresh each time: a buff bought or cast again
// while it runs renews this record, and the offline income shortens it.
Data::Model::BuffData* BuffRecord(const std::string& skillKey) {
    // A key that names no SkillKey value yields null, just like a buff that isn't in the
    // dictionary.
    const auto key = Cfg::EnumFromName<SkillKey>(skillKey);
    if (!key) return nullptr;
    auto& buffs = GameData::Player().BuffDict;
    auto it = buffs.find(*key);
    return it == buffs.end() ? nullptr : &it->second;
}

// Returns null past the end, so boxes stay harmless if the list has become shorter than the bar.
Data::Model::SkillData* SkillAt(std::size_t index) {
    auto& skills = GameData::SkillList();
    return index < skills.size() ? &skills[index] : nullptr;
}

// Rounds up, so 4.2 shows as 5 and 0 appears only when the time has run out.
std::string BuffSeconds(float remain) {
    return std::to_string(static_cast<long long>(std::ceil(remain))) + "秒";
}

void PayFail() {
    if (auto* audio = AudioManager::Instance()) audio->PlayPayFail();
}

}  // namespace

void SkillUIController::OnCreate() {
    auto* document = Owner().GetComponent<engine::ui::UIDocument>();
    if (!document) throw std::runtime_error("SkillUIController: no layout document on its object");
    skillContainer = document->Root().Q("SkillContainer");
    buffContainer = document->Root().Q("BuffContainer");
    if (!skillContainer || !buffContainer)
        throw std::runtime_error("the main layout document lacks \"SkillContainer\" or \"BuffContainer\"");
}

void SkillUIController::OnEnable() {
    Events::OnLevelUp.Add(this, &SkillUIController::CheckLock);
    Events::OnSkillLvUp.Add(this, &SkillUIController::UpdateEnergy);
    Events::OnEnergyChange.Add(this, &SkillUIController::UpdateEnergy);
    Events::OnBuyBuff.Add(this, &SkillUIController::StartBuff);
    // A disable stopped the clocks; they go on from the records.
    if (started_) {
        CheckLock();
        UpdateEnergy();
        ResumeClocks();
    }
}

void SkillUIController::OnDisable() {
    Events::OnLevelUp.Remove(this, &SkillUIController::CheckLock);
    Events::OnSkillLvUp.Remove(this, &SkillUIController::UpdateEnergy);
    Events::OnEnergyChange.Remove(this, &SkillUIController::UpdateEnergy);
    Events::OnBuyBuff.Remove(this, &SkillUIController::StartBuff);
    // The routines stop with the disable; their items would stand still, so they go too.
    for (const RunningBuff& running : runningBuffs_)
        running.item->RemoveFromHierarchy();
    runningBuffs_.clear();
}

// Every skill gets a box, locked or not, so that positions in skillBoxList match the skill
// indexes.
void SkillUIController::OnStart() {
    const Data::PlayerData& player = GameData::Player();
    for (std::size_t i = 0; i < player.SkillList.size(); ++i) {
        const SkillData& skill = player.SkillList[i];
        auto* box = skillContainer->Add(std::make_unique<SkillBox>());
        if (auto icon = Misc::ResourceUtil::LoadSkillIcon(skill.SkillKey)) box->SetIcon(icon);
        if (skill.UnlockLevel > player.Level)
            Lock(skill, *box);
        else
            Unlock(i, *box);
        skillBoxList.push_back(box);
    }
    UpdateEnergy();
    ResumeClocks();
    started_ = true;
}

// Safe to run for ready and locked skills too: with no time left the cooldown routine skips its
// loop and sets the button by the skill's level.
void SkillUIController::ResumeClocks() {
    for (std::size_t i = 0; i < skillBoxList.size(); ++i)
        StartCoolDown(i);
    // The keys are copied first because a routine whose buff has no time left goes straight to
    // EndBuff, which removes it from BuffDict; that must not happen while the map is being
    // iterated.
    std::vector<std::string> keys;
    for (const auto& [key, buff] : GameData::Player().BuffDict)
        keys.emplace_back(Cfg::EnumName(key));
    for (const std::string& key : keys)
        StartRoutine(BuffDurationCoroutine(key));
}

void SkillUIController::Lock(const SkillData& skill, SkillBox& box) {
    const std::string unlock = Misc::LocalizeUtil::Unlock().Translate().value_or("");
    box.ShowLevelLock("LV " + std::to_string(skill.UnlockLevel) + "\n" + unlock);
    box.SetBtnEnabled(false);
}

// CheckLock calls this on every level-up, also for skills unlocked long ago, so the button is
// enabled only if the cooldown is over.
void SkillUIController::Unlock(std::size_t skillIndex, SkillBox& box) {
    box.HideLevelLock();
    box.SetBtnClickListener([this, skillIndex, &box] { ClickSkill(skillIndex, box); });
    const SkillData* skill = SkillAt(skillIndex);
    box.SetBtnEnabled(skill && skill->CDRemainTime <= 0);
}

void SkillUIController::CheckLock() {
    const std::int32_t level = GameData::Player().Level;
    for (std::size_t i = 0; i < skillBoxList.size(); ++i)
        if (const SkillData* skill = SkillAt(i); skill && skill->UnlockLevel <= level) Unlock(i, *skillBoxList[i]);
}

void SkillUIController::UpdateEnergy() {
    const Data::PlayerData& player = GameData::Player();
    for (std::size_t i = 0; i < skillBoxList.size(); ++i) {
        const SkillData* skill = SkillAt(i);
        if (!skill) continue;
        skillBoxList[i]->SetEnergyText(std::to_string(skill->Energy));
        skillBoxList[i]->SetEnergyLock(player.CurrentEnergy < skill->Energy);
    }
}

// All refusals come before the first change, so a refused click costs nothing. After that the
// order is pay, use, start the cooldown, add the buff and announce the cast.
void SkillUIController::ClickSkill(std::size_t skillIndex, SkillBox& box) {
    SkillData* skill = SkillAt(skillIndex);
    if (!skill) return;
    Data::PlayerData& player = GameData::Player();
    // While the SkillNoEnergy buff is in the dictionary, both the energy check and the payment are
    // skipped.
    const bool free = player.BuffDict.contains(SkillKey::SkillNoEnergy);
    auto refuse = [this](const char* why) {
        if (auto* tip = GlobalUI::MessageTip()) tip->Show(*this, why, 3);
        PayFail();
    };
    // The cast needs more energy than it costs, not just as much.
    if (!free && player.CurrentEnergy <= skill->Energy) return refuse("能量不足");
    // A remainder of up to readyEpsilon counts as ready.
    if (skill->CDRemainTime > readyEpsilon) return refuse("技能冷却中");
    auto* ledger = Player::PlayerManager::Instance();
    // Only DirectDamage has this extra condition, and a missing PlayerManager counts as a refusal.
    if (skill->SkillKey == Cfg::EnumName(SkillKey::DirectDamage) && !(ledger && ledger->CanUseAPAttack()))
        return refuse(outOfRange);

    if (auto* audio = AudioManager::Instance()) audio->PlayBtnConfirm();
    if (!free && ledger) ledger->ReduceEnergy(skill->Energy);
    if (auto* skills = SystemModule::SkillManager::Instance()) skills->UseSkill(*skill);
    // Must be set before the routine starts, as the routine reads its time from the record and
    // would end at once on 0.
    skill->CDRemainTime = skill->CooldownTime;
    StartRoutine(CoolDownCoroutine(skillIndex, &box));
    if (skill->SkillType == Enums::SkillType::AffixBuff) {
        BuffData buff = BuffData::FromSkillData(*skill);
        buff.DurationRemainTime = buff.Duration;
        // A buff already running has just been given its full time again; its routine goes on.
        if (player.AddBuff(std::move(buff))) StartRoutine(BuffDurationCoroutine(skill->SkillKey));
    }
    Events::OnUseSkill.Invoke();
}

void SkillUIController::StartCoolDown(std::size_t skillIndex) {
    StartRoutine(CoolDownCoroutine(skillIndex, skillBoxList.at(skillIndex)));
}

// Works on the record frame by frame until the time is used up. With 0.01 left and a frame of
// 0.016 the record drops to -0.006, the display is held at 0 and the loop ends.
engine::Routine SkillUIController::CoolDownCoroutine(std::size_t skillIndex, SkillBox* box) {
    SkillData* skill = SkillAt(skillIndex);
    if (!skill) co_return;
    box->SetBtnEnabled(false);
    box->SetCDValue(skill->CDRemainTime, skill->CooldownTime);
    box->SetCDVisible(true);
    while (skill && skill->CDRemainTime > 0) {
        co_await engine::NextFrame();
        // The list is looked up again: a reload may have given the player a new one.
        skill = SkillAt(skillIndex);
        if (!skill) break;
        skill->CDRemainTime -= engine::Time::DeltaTime();
        box->SetCDValue(std::max(skill->CDRemainTime, 0.f), skill->CooldownTime);
    }
    box->SetCDVisible(false);
    // The level is checked again because ResumeClocks also runs this for skills that are still
    // locked.
    box->SetBtnEnabled(skill && skill->UnlockLevel <= GameData::Player().Level);
}

// Handles bought buffs; one without a key has no record to count down and is ignored.
void SkillUIController::StartBuff(BuffData buffData) {
    if (buffData.SkillKey) StartRoutine(BuffDurationCoroutine(*buffData.SkillKey));
}

// The key is taken by value because the routine outlives the call, and the caller's string may be
// gone by the next frame. OnBuffStart is raised on each start, including a resume after an enable.
engine::Routine SkillUIController::BuffDurationCoroutine(std::string skillKey) {
    BuffData* buff = BuffRecord(skillKey);
    if (!buff) co_return;
    Events::OnBuffStart.Invoke();
    auto* item = buffContainer->Add(std::make_unique<BuffItem>());
    item->BuffTime(BuffSeconds(buff->DurationRemainTime));
    // Bought buffs take their icon from the shop set, cast ones from the skill set.
    const bool bought = buff->SkillType == Enums::SkillType::GoodsBuff;
    if (auto icon = bought ? Misc::ResourceUtil::LoadShopIcon(skillKey) : Misc::ResourceUtil::LoadSkillIcon(skillKey))
        item->SetIcon(icon);
    // Registered so that EndBuff can find the item by key and OnDisable can remove it when the
    // routine is stopped.
    runningBuffs_.push_back({skillKey, item});
    while (buff && buff->DurationRemainTime > 0) {
        co_await engine::NextFrame();
        // Reading the record again picks up a renewal: a buff at 2 seconds that is set back to 30
        // simply goes on from 30. If the record has vanished, the loop ends and EndBuff still
        // clears the item.
        buff = BuffRecord(skillKey);
        if (!buff) break;
        buff->DurationRemainTime -= engine::Time::DeltaTime();
        item->BuffTime(BuffSeconds(std::max(buff->DurationRemainTime, 0.f)));
    }
    EndBuff(skillKey);
}

// The record and item are removed before OnBuffEnd is raised, so listeners see the state without
// this buff.
void SkillUIController::EndBuff(const std::string& skillKey) {
    GameData::Player().RemoveBuff(skillKey);
    for (auto it = runningBuffs_.begin(); it != runningBuffs_.end(); ++it)
        if (it->skillKey == skillKey) {
            it->item->RemoveFromHierarchy();
            runningBuffs_.erase(it);
            break;
        }
    Events::OnBuffEnd.Invoke();
}

// Returns null when no countdown is registered under the key; the pointer is good only until
// EndBuff or OnDisable removes the item.
SkillUIController::BuffItem* SkillUIController::BuffItemFor(std::string_view skillKey) const {
    for (const RunningBuff& running : runningBuffs_)
        if (running.skillKey == skillKey) return running.item;
    return nullptr;
}
