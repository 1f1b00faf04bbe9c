#pragma once

#include <functional>
#include <memory>

#include "Core/Base/Singleton.h"
#include "engine/sdk/AdSdk.h"

namespace SystemModule {

// Rewarded adverts: keeps one placement loading, shows it on request and, once the video has closed,
// runs the caller's reward, no-reward and finish callbacks at the end of that frame.
class ADManager : public Core::Base::Singleton<ADManager> {
public:
    using Action = std::function<void()>;

    // False when a show is already running: that show keeps its callbacks, and this one runs its
    // no-reward and finish callbacks at the end of the frame.
    bool ShowAD(Action reward, Action finish, Action noReward);
    // The local stand-in of the ad service as the settings file describes it (the app puts it in place).
    static std::unique_ptr<engine::IAdSdk> MakeStandIn();
    bool IsShowing() const { return showing; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FinishHandle();
    static engine::Routine Refuse(Action finish, Action noReward);

    Action rewardCallback, finishCallback, noRewardCallback;
    bool isReward = false;
    bool isPlayFailed = false;
    bool showing = false;
    engine::IAdSdk::ListenerId listener = 0;
};

}  // namespace SystemModule
