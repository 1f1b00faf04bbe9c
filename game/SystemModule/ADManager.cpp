/*
 * Runs one rewarded video at a time through the ad SDK. ShowAD stores the callbacks and starts the
 * video; the failure and reward events only set flags, and the closing event starts FinishHandle,
 * which reads the flags and runs the callbacks. The showing flag spans that whole path and turns a
 * second request away. OnCreate initialises the SDK and OnStart names the placement to keep
 * loaded, while the listener lives between OnEnable and OnDisable.
 */
#include "SystemModule/ADManager.h"

#include <utility>

#include "Misc/AppSettings.h"
#include "engine/sdk/LocalAdSdk.h"
#include "UI/GlobalUI.h"

namespace SystemModule {

std::unique_ptr<engine::IAdSdk> ADManager::MakeStandIn() {
    const Misc::AppSettings& s = Misc::AppSettings::Get();
    engine::LocalAdSettings local;
    local.noVideo = s.adStandInNoVideo;
    local.failPlay = s.adStandInFailPlay;
    local.videoSeconds = static_cast<float>(s.adStandInVideoSeconds);
    local.reloadSeconds = static_cast<float>(s.adStandInReloadSeconds);
    // The "video" shows the game's own hero running.
    local.artSheet = "Sprite/Hero/FireKnight";
    return std::make_unique<engine::LocalAdSdk>(std::move(local));
}

void ADManager::OnCreate() {
    Singleton<ADManager>::OnCreate();
    const Misc::AppSettings& s = Misc::AppSettings::Get();
    engine::IAdSdk& sdk = engine::AdSdk();
    sdk.SetDebugLog(true);
    sdk.Init(s.adAppId, s.adAppKey);
}

void ADManager::OnStart() {
    engine::AdSdk().AddAutoLoadRewardedPlacements({Misc::AppSettings::Get().adPlacementId});
}

void ADManager::OnEnable() {
    engine::RewardedVideoEvents events;
    // The SDK keeps these callbacks after OnEnable returns, so each holds a Ref and tests it
    // before touching the manager.
    engine::Ref<ADManager> self(this);
    events.videoFailed = [self](const std::string&, const std::string&) {
        if (self) self->isPlayFailed = true;
    };
    events.rewarded = [self](const std::string&) {
        if (self) self->isReward = true;
    };
    events.videoClosed = [self](const std::string&) {
        if (self && self->showing) self->StartRoutine(self->FinishHandle());
    };
    listener = engine::AdSdk().AddRewardedListener(std::move(events));
}

void ADManager::OnDisable() {
    engine::AdSdk().RemoveRewardedListener(listener);
    listener = 0;
}

bool ADManager::ShowAD(Action reward, Action finish, Action noReward) {
    // A second show would take over the first one's callbacks and hand its reward to the wrong caller.
    if (showing) {
        // The refused callbacks travel in the coroutine's own parameters, leaving the members to
        // the running show.
        StartRoutine(Refuse(std::move(finish), std::move(noReward)));
        return false;
    }
    isReward = false;
    isPlayFailed = false;
    rewardCallback = std::move(reward);
    finishCallback = std::move(finish);
    noRewardCallback = std::move(noReward);
    showing = true;
    const std::string& placement = Misc::AppSettings::Get().adPlacementId;
    engine::IAdSdk& sdk = engine::AdSdk();
    if (sdk.IsAutoLoadRewardedReady(placement)) {
        sdk.ShowAutoLoadRewarded(placement);
    } else {
        if (auto* tip = GlobalUI::MessageTip()) tip->Show(*this, "广告还未准备好，请稍后重试", 3);
        // With no video ready the request still ends through FinishHandle: isReward is false, so
        // noReward runs, then finish, and ShowAD returns true.
        StartRoutine(FinishHandle());
    }
    return true;
}

engine::Routine ADManager::Refuse(Action finish, Action noReward) {
    co_await engine::EndOfFrame();
    if (noReward) noReward();
    if (finish) finish();
}

engine::Routine ADManager::FinishHandle() {
    // The flags are read after this wait, so a reward event that follows the close within the same
    // frame still counts.
    co_await engine::EndOfFrame();
    showing = false;
    if (!isReward && noRewardCallback) noRewardCallback();
    if (isReward && rewardCallback) {
        // Emptied before the call, so the member no longer holds the reward while it runs.
        Action reward = std::exchange(rewardCallback, nullptr);
        reward();
        isReward = false;
    }
    if (isPlayFailed)
        if (auto* tip = GlobalUI::MessageTip()) tip->Show(*this, "广告播放失败,未获取到奖励，请重试", 3);
    if (Action finish = std::exchange(finishCallback, nullptr)) finish();
    noRewardCallback = nullptr;
}

}  // namespace SystemModule
