#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/FrameHooks.h"
#include "engine/core/Math.h"
#include "engine/sdk/AdSdk.h"
#include "engine/text/TextBlock.h"

namespace engine {

struct LocalAdSettings {
    // No video is ever ready (the "try later" path).
    bool noVideo = false;
    // Every show fails to play.
    bool failPlay = false;
    float videoSeconds = 5;
    // After a show, the next video is ready this long later.
    float reloadSeconds = 2;
    // The sprite sheet the video animates (the game's own art); a plain card without one.
    std::string artSheet;
};

// The stand-in for the ad-mediation service: a rewarded "video" is a full-screen overlay of our own art
// with a countdown, a skip button (closing early earns nothing) and, once it has run, a close button.
// It takes every pointer while it shows, runs on real time, and loads its next video after a delay.
class LocalAdSdk final : public IAdSdk {
public:
    explicit LocalAdSdk(LocalAdSettings settings = {});
    ~LocalAdSdk() override;

    void SetDebugLog(bool enabled) override { debugLog_ = enabled; }
    void Init(const std::string& appId, const std::string& appKey) override;
    void AddAutoLoadRewardedPlacements(const std::vector<std::string>& placements) override;
    bool IsAutoLoadRewardedReady(const std::string& placement) const override;
    void ShowAutoLoadRewarded(const std::string& placement) override;
    ListenerId AddRewardedListener(RewardedVideoEvents events) override;
    void RemoveRewardedListener(ListenerId id) override;

    const LocalAdSettings& Settings() const { return settings_; }
    void SetSettings(LocalAdSettings settings) { settings_ = std::move(settings); }
    bool IsShowing() const { return showing_.has_value(); }
    bool IsInitialized() const { return initialized_; }
    float SecondsLeft() const { return showing_ ? showing_->left : 0; }
    // The close (after the end) or skip (before it) button, as a tap on it does.
    void Close();
    // One step of the stand-in's clock (its frame hook calls it with the real frame time).
    void Advance(float seconds);
    void Draw(SDL_Renderer* renderer);

    // Buttons in logical pixels of a 1080 x 1920 picture.
    static constexpr SDL_FRect kCloseButton{900, 60, 140, 100};

private:
    struct Show {
        std::string placement;
        float left = 0;
        float age = 0;
        bool ended = false;
        bool failed = false;
    };
    template <class Fn>
    void Emit(Fn fn);
    void Install();
    void Uninstall();
    bool Filter(const SDL_Event& e);

    LocalAdSettings settings_;
    bool debugLog_ = false;
    bool initialized_ = false;
    std::set<std::string> placements_;
    std::map<std::string, float> loading_;  // placement -> seconds until ready
    std::map<ListenerId, RewardedVideoEvents> listeners_;
    ListenerId nextId_ = 1;
    std::optional<Show> showing_;
    FrameHooks::HookId updateHook_ = 0, renderHook_ = 0;
    std::uint64_t filter_ = 0;
    // Made on first draw: the process-wide SDK may outlive the text system.
    std::unique_ptr<text::TextBlock> title_, button_;
};

}  // namespace engine
