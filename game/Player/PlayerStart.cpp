// The player start, the offline income and the reincarnation: the scene-facing half of PlayerManager.
#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "Cfg/ConfigTable.h"
#include "Cfg/EnumInfo.h"
#include "Core/EventSystem/Events.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Effect/ClipEffects.h"
#include "Misc/Utils.h"
#include "Player/PlayerManager.h"
#include "Player/PlayerObj.h"
#include "Player/PlayerStateMachine.h"
#include "Service/PlayerService.h"
#include "SystemModule/ADManager.h"
#include "SystemModule/ItemManager.h"
#include "SystemModule/MoveManager.h"
#include "SystemModule/SaveManager.h"
#include "UI/GlobalUI.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Player {

using Core::EventSystem::Events;
using Data::GameData;

namespace {

// Fallback for when the saveWithoutCloud hook is empty; it does nothing while there is no
// SaveManager instance.
void SaveWithoutCloud() {
    if (auto* saver = SystemModule::SaveManager::Instance()) saver->Save(false);
}

}  // namespace

// Stats are calculated before a hero exists, then the start takes one of two paths. An ordinary
// start creates the hero and pays the offline income; a start after a reincarnation waits for the
// orb to land and pays none.
void PlayerManager::Init() {
    isReincarnating = false;
    Service::PlayerService::CalcAll();
    if (!GameData::IsReincarnation) {
        CreatePlayer();
        CalcOfflineIncome();
        return;
    }
    engine::Vec3 target = playerPosition ? playerPosition->Position() : engine::Vec3{};
    target.y -= 0.3f;
    engine::GameObject* orb = reincarnationBallPrefab ? engine::Instantiate(*reincarnationBallPrefab, nullptr) : nullptr;
    // If the prefab or its ReincarnationBall component is absent, the landing runs at once, so the
    // hero is still created.
    if (auto* ball = orb ? orb->GetComponent<Effect::ReincarnationBall>() : nullptr) {
        ball->Init(target, reincarnationBallSpeed, [self = engine::Ref<PlayerManager>(this)] {
            if (self) self->ReincarnationLanded();
        });
    } else {
        ReincarnationLanded();
    }
}

// Clears the flag that DoReincarnation set before the reload, so the next Init takes the ordinary
// path.
void PlayerManager::ReincarnationLanded() {
    GameData::IsReincarnation = false;
    CreatePlayer();
    Events::OnReincarnationAfter.Invoke();
    if (auto* tip = GlobalUI::AreaTip())
        tip->Show(*this, "第" + std::to_string(GameData::Record().ReincarnationCount) + "次转生", 2);
}

// Looks for the template under "Hero/" plus the name, then under the bare name. With neither, it
// logs and returns before touching playerObj, the camera or the managers.
void PlayerManager::CreatePlayer() {
    const std::string name(Cfg::EnumName(GameData::Player().CurrentHero));
    const engine::Template* hero = engine::Template::Find("Hero/" + name);
    if (!hero) hero = engine::Template::Find(name);
    if (!hero) {
        spdlog::error("no hero template registered for '{}'", name);
        return;
    }
    const engine::Vec3 at = playerPosition ? playerPosition->Position() : engine::Vec3{};
    engine::GameObject* body = engine::Instantiate(*hero, at, 0, nullptr);
    playerObj = body->GetComponent<PlayerObj>();
    playerStateMachine = body->GetComponent<PlayerStateMachine>();
    // Must follow the two component lookups above, because WireHero copies those pointers into its
    // callbacks.
    WireHero();
    if (engine::Camera* camera = engine::Camera::Main()) {
        if (playerObj) camera->screenX = playerObj->ScreenX;
        camera->Follow(body);
    }
    if (auto* move = SystemModule::MoveManager::Instance()) move->Init(playerObj, body);
    // Searches direct children only, and the last match wins; without one, items are collected at
    // the body itself.
    engine::GameObject* collect = nullptr;
    for (int i = 0; i < body->ChildCount(); ++i)
        if (body->Child(i)->Name() == "ItemCollectPosition") collect = body->Child(i);
    if (auto* items = SystemModule::ItemManager::Instance()) items->Init(collect ? collect : body);
}

// Each callback holds its own reference to this hero and tests it before use, so a call after the
// hero is gone does nothing. A new body needs a new call.
void PlayerManager::WireHero() {
    engine::Ref<PlayerObj> obj(playerObj);
    engine::Ref<PlayerStateMachine> machine(playerStateMachine);
    heroTapDamage = [obj] {
        if (obj) obj->TapDamage();
    };
    heroIsAttacking = [machine] { return machine && machine->IsAttack(); };
    showLevelUpText = [obj](std::string_view text) {
        if (obj) obj->ShowLevelUpText(std::string(text));
    };
}

// Minutes are shown whenever hours are, even at zero: h = 1, m = 0, s = 5 reads 1小时0分钟5秒, while h
// = 0, m = 0 leaves only the seconds.
std::string PlayerManager::OfflineIncomeText(double seconds, bool capped, BFN kills, BFN money, bool energyLine,
                                             std::int32_t energy) {
    int s = 0, m = 0, h = 0;
    Utils::SecondToHMS(seconds, s, m, h);
    std::string text = "在您离开的<b>";
    if (h > 0) text += std::to_string(h) + "小时";
    if (h > 0 || m > 0) text += std::to_string(m) + "分钟";
    text += std::to_string(s) + "秒</b>";
    if (capped) text += "(已达最长离线时间)";
    text += "时间里\n您的英雄打败了<b>" + kills.ToString() + "</b>名敌人";
    text += "\n为您获得了<sprite=0><b>" + money.ToString() + "</b>金币";
    if (energyLine) text += "\n能量恢复至<b>" + std::to_string(energy) + "</b>点";
    return text;
}

void PlayerManager::CalcOfflineIncome() {
    if (!GameData::LoadData) return;
    const double away = GameData::LoadData->TotalOfflineSecond;
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(away > 0)) return;
    const double cap = Cfg::ConfigTable::Global().MaxOfflineTime();
    // Income and energy use this capped time; cooldowns and buffs below run down by the full
    // absence.
    const double seconds = std::min(away, cap);
    Data::PlayerData& p = GameData::Player();
    BFN kills;
    const BFN money = p.GetOfflineMoney(seconds, kills);
    IncreaseMoney(money);
    // Read before the recovery changes the energy, since it also decides whether the text gets its
    // energy line.
    const bool belowCap = p.CurrentEnergy < p.MaxEnergy;
    // One point for each full 5 seconds: 150 seconds ask for 30, 154 also 30.
    if (belowCap) RecoverIncrease(static_cast<std::int32_t>(std::floor(seconds / 5)), false);
    // Bounded first because a double beyond the float range cannot be converted safely; 1e30 still
    // fits.
    const auto awayF = static_cast<float>(std::min(away, 1e30));
    // With 20 seconds left, an absence of 5 leaves 15 and one of 50 leaves 0.
    for (auto& skill : p.SkillList) skill.CDRemainTime = std::max(skill.CDRemainTime - awayF, 0.0f);
    for (auto& [key, buff] : p.BuffDict) buff.DurationRemainTime = std::max(buff.DurationRemainTime - awayF, 0.0f);
    // Zeroed before the save, so the same absence is not paid again at the next start.
    GameData::LoadData->TotalOfflineSecond = 0;
    if (saveWithoutCloud)
        saveWithoutCloud();
    else
        SaveWithoutCloud();
    // A short absence has already been paid and saved by now; only the dialog is skipped.
    if (seconds < 150) return;

    const std::string text = OfflineIncomeText(seconds, away > cap, kills, money, belowCap, p.CurrentEnergy);
    auto* box = GlobalUI::MessageBox();
    if (!box) return;
    engine::Ref<PlayerManager> self(this);
    // The base income is already credited, so the first button only adds the same amount once
    // more: 100 earned becomes 200 in total.
    box->Confirm(
        "欢迎回来，尊敬的冒险者", text, "<sprite=10> 双倍收益", "确认",
        [self, money] {
            auto* dialog = GlobalUI::MessageBox();
            auto* ads = SystemModule::ADManager::Instance();
            if (!dialog || !ads || !self) return;
            // Disabled while the ad is requested, so a second tap cannot start another; the last
            // callback enables it again.
            dialog->SetBtnEnabled(false);
            ads->ShowAD(
                [self, money] {
                    if (auto* d = GlobalUI::MessageBox()) d->Close();
                    if (!self) return;
                    self->IncreaseMoney(money);
                    if (auto* tip = GlobalUI::MessageTip())
                        tip->Show(*self, "获得额外离线收益<sprite=0>" + money.ToString(), 3);
                },
                nullptr,
                [] {
                    if (auto* d = GlobalUI::MessageBox()) d->SetBtnEnabled(true);
                });
        },
        nullptr, false);
}

// The flag stops a second request from starting another routine during the wait; Init clears it.
void PlayerManager::Reincarnation() {
    if (isReincarnating) return;
    isReincarnating = true;
    StartRoutine(DoReincarnation());
}

// Starts from default player data and copies over what survives. A field not copied here falls
// back to its default, so new lasting progress must be added to this list.
engine::Routine PlayerManager::DoReincarnation() {
    co_await engine::WaitSeconds(1);
    // Taken after the wait, so gains made during that second are carried over too.
    Data::PlayerData& old = GameData::Player();
    Data::PlayerData fresh = Data::DataUtil::InitPlayerData(0);
    // Stored soul is paid out into the usable amount: 40 plus 15 stored gives 55, with the storage
    // back at 0.
    fresh.Soul = old.Soul + old.SoulStorage;
    fresh.SoulStorage = BFN(0);
    fresh.CurrentExp = old.CurrentExp;
    fresh.LvUpExp = old.LvUpExp;
    fresh.Level = old.Level;
    fresh.MaxEnergy = old.MaxEnergy;
    fresh.TalentPoint = old.TalentPoint;
    fresh.Diamond = old.Diamond;
    fresh.SkillPoint = old.SkillPoint;
    fresh.RuneFragments = old.RuneFragments;
    fresh.OriginalRunes = old.OriginalRunes;
    fresh.CurrentEnergy = old.MaxEnergy;
    fresh.PartRunes = old.PartRunes;
    fresh.Record = old.Record;
    fresh.Record.ReincarnationCount += 1;
    fresh.ArtifactData = old.ArtifactData;
    fresh.HeroData = old.HeroData;
    fresh.QuestData = old.QuestData;
    fresh.ShoppingData = old.ShoppingData;
    // The hero chosen for the next life becomes the current one.
    fresh.CurrentHero = fresh.NextHero = old.NextHero;
    // Only buffs of type GoodsBuff carry over; others end with the old life.
    for (const auto& [key, buff] : old.BuffDict)
        if (buff.SkillType == Enums::SkillType::GoodsBuff) fresh.AddBuff(buff);
    fresh.SkillList = old.SkillList;
    for (auto& skill : fresh.SkillList) skill.CDRemainTime = 0;
    // Replaces the live data only after the last read through old.
    GameData::LoadData->Player = std::move(fresh);
    // Has to be set before the reload, because Init reads it to choose the orb path.
    GameData::IsReincarnation = true;
    if (saveWithoutCloud)
        saveWithoutCloud();
    else
        SaveWithoutCloud();
    if (SystemModule::MoveManager::loadMainScene)
        SystemModule::MoveManager::loadMainScene("");
    else
        spdlog::error("no scene loader for the reload after a reincarnation");
}

}  // namespace Player
