#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What the rewarded-video client reports, per placement. Every event arrives on the game thread.
struct RewardedVideoEvents {
    std::function<void(const std::string& placement)> adLoaded;
    std::function<void(const std::string& placement, const std::string& error)> adLoadFailed;
    std::function<void(const std::string& placement)> videoStarted;
    std::function<void(const std::string& placement)> videoEnded;
    std::function<void(const std::string& placement, const std::string& error)> videoFailed;
    std::function<void(const std::string& placement)> rewarded;
    std::function<void(const std::string& placement)> videoClosed;
    std::function<void(const std::string& placement)> adClicked;
};

// The ad-mediation SDK: initialise, keep rewarded videos of the registered placements loading on their
// own, ask whether one is ready, and show it. A show reports through the events: started, then failed
// or ended and rewarded, and closed last.
class IAdSdk {
public:
    using ListenerId = std::uint64_t;

    virtual ~IAdSdk() = default;

    virtual void SetDebugLog(bool enabled) = 0;
    virtual void Init(const std::string& appId, const std::string& appKey) = 0;
    virtual void AddAutoLoadRewardedPlacements(const std::vector<std::string>& placements) = 0;
    virtual bool IsAutoLoadRewardedReady(const std::string& placement) const = 0;
    virtual void ShowAutoLoadRewarded(const std::string& placement) = 0;

    virtual ListenerId AddRewardedListener(RewardedVideoEvents events) = 0;
    virtual void RemoveRewardedListener(ListenerId id) = 0;
};

// The process-wide SDK: the local stand-in unless a test has put another in place.
IAdSdk& AdSdk();
void SetAdSdk(std::unique_ptr<IAdSdk> sdk);

}  // namespace engine
