/*
 * Acts out a rewarded-video service inside the game: countdowns per placement make a video ready,
 * a show becomes a timed overlay, and listeners hear each step. Init hooks it into the frame,
 * after which Advance moves the clocks, Draw paints the overlay and Filter takes pointer input.
 * All three depend on showing_, which ShowAutoLoadRewarded sets and Close clears. A placement must
 * be registered and its countdown finished before it can be shown. The reward is sent only when
 * the video's own countdown runs out, so closing earlier earns none.
 */
#include "engine/sdk/LocalAdSdk.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAssets.h"

namespace engine {
namespace {

std::unique_ptr<IAdSdk>& SdkStorage() {
    static std::unique_ptr<IAdSdk> sdk;
    return sdk;
}

// Wheel and motion events count too, so the game underneath neither scrolls nor tracks the pointer
// during a video.
bool IsPointer(Uint32 type) {
    return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION ||
           type == SDL_MOUSEWHEEL || type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION;
}

// The blend mode is renderer state that other drawing may change, so it is set each time; the skip
// button's alpha of 220 depends on it.
void Fill(SDL_Renderer* r, SDL_FRect rect, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r, &rect);
}

}  // namespace

IAdSdk& AdSdk() {
    auto& sdk = SdkStorage();
    if (!sdk) sdk = std::make_unique<LocalAdSdk>();
    return *sdk;
}

// Destroying a LocalAdSdk here also takes out its hooks. After a null, the next AdSdk call makes a
// new one.
void SetAdSdk(std::unique_ptr<IAdSdk> sdk) {
    SdkStorage() = std::move(sdk);
}

LocalAdSdk::LocalAdSdk(LocalAdSettings settings) : settings_(std::move(settings)) {}

// The hooks and the filter capture this, so they must go before the object does.
LocalAdSdk::~LocalAdSdk() {
    Uninstall();
}

void LocalAdSdk::Init(const std::string& appId, const std::string& appKey) {
    // The ids are the service's to check; the stand-in only needs them present.
    if (appId.empty() || appKey.empty()) {
        spdlog::error("ad stand-in: initialised without an application id or key");
        return;
    }
    if (debugLog_) spdlog::debug("ad stand-in: initialised");
    initialized_ = true;
    Install();
}

// Each handle is tested first, so a repeated Init adds nothing twice. The filter needs a running
// App; without one its handle stays 0 and a later Init tries again.
void LocalAdSdk::Install() {
    if (!updateHook_)
        updateHook_ = FrameHooks::Add(FramePhase::Update, 50, "ads", [this] { Advance(Time::UnscaledDeltaTime()); });
    if (!renderHook_)
        renderHook_ = FrameHooks::Add(FramePhase::Render, 2000, "ads", [this] {
            if (App* app = App::Current()) Draw(app->Renderer());
        });
    if (!filter_)
        if (App* app = App::Current()) filter_ = app->AddEventFilter([this](const SDL_Event& e) { return Filter(e); });
}

// The App may already be gone, hence the null test. Zeroing the handles makes a second call
// harmless and lets Install run again.
void LocalAdSdk::Uninstall() {
    title_.reset();
    button_.reset();
    if (updateHook_) FrameHooks::Remove(updateHook_);
    if (renderHook_) FrameHooks::Remove(renderHook_);
    if (filter_)
        if (App* app = App::Current()) app->RemoveListener(filter_);
    updateHook_ = renderHook_ = 0;
    filter_ = 0;
}

// A new placement starts with a full reload delay. One that is already known keeps its current
// countdown, so registering it again does not set it back.
void LocalAdSdk::AddAutoLoadRewardedPlacements(const std::vector<std::string>& placements) {
    for (const std::string& p : placements) {
        placements_.insert(p);
        if (!loading_.contains(p)) loading_[p] = settings_.reloadSeconds;
    }
}

// One video at a time: while any placement shows, none is ready, even if its countdown has
// finished. Unregistered placements are never ready.
bool LocalAdSdk::IsAutoLoadRewardedReady(const std::string& placement) const {
    if (!initialized_ || settings_.noVideo || showing_) return false;
    auto it = loading_.find(placement);
    return it != loading_.end() && it->second <= 0;
}

// Runs over a copy of the listeners, so one removed during the pass still gets the current event
// but not the next Emit.
template <class Fn>
void LocalAdSdk::Emit(Fn fn) {
    const auto listeners = listeners_;  // a listener may remove itself
    for (const auto& [id, events] : listeners) fn(events);
}

void LocalAdSdk::ShowAutoLoadRewarded(const std::string& placement) {
    if (!IsAutoLoadRewardedReady(placement)) {
        // A refused show still reports failed and then closed, so a caller waiting for the close
        // is not left hanging.
        Emit([&](const RewardedVideoEvents& e) {
            if (e.videoFailed) e.videoFailed(placement, "no video ready");
        });
        Emit([&](const RewardedVideoEvents& e) {
            if (e.videoClosed) e.videoClosed(placement);
        });
        return;
    }
    // Reloading begins as the show starts, not when it closes. With the defaults of 2 and 5
    // seconds, the next video has loaded while this one still plays, and becomes ready at Close.
    loading_[placement] = settings_.reloadSeconds;
    showing_ = Show{placement, settings_.videoSeconds, 0, false, settings_.failPlay};
    Emit([&](const RewardedVideoEvents& e) {
        if (e.videoStarted) e.videoStarted(placement);
    });
}

// The state is cleared before the event goes out, so a listener may start another show from
// videoClosed. The name is copied first because the reset destroys it.
void LocalAdSdk::Close() {
    if (!showing_) return;
    const std::string placement = showing_->placement;
    showing_.reset();
    Emit([&](const RewardedVideoEvents& e) {
        if (e.videoClosed) e.videoClosed(placement);
    });
}

void LocalAdSdk::Advance(float seconds) {
    for (auto& [placement, left] : loading_) {
        // Skipping finished countdowns makes adLoaded fire once per load: 0.01 left and a step of
        // 0.02 gives -0.01 and the event, and the next step passes over it. With noVideo the
        // countdown stands still.
        if (left <= 0 || settings_.noVideo) continue;
        left -= seconds;
        if (left <= 0) {
            const std::string p = placement;
            Emit([&](const RewardedVideoEvents& e) {
                if (e.adLoaded) e.adLoaded(p);
            });
        }
    }
    if (!showing_) return;
    showing_->age += seconds;
    // A show set to fail has already reported videoStarted; the first step after that reports the
    // failure and closes it.
    if (showing_->failed) {
        const std::string p = showing_->placement;
        Emit([&](const RewardedVideoEvents& e) {
            if (e.videoFailed) e.videoFailed(p, "the video could not be played");
        });
        Close();
        return;
    }
    // Once ended, the overlay waits for Close; only age goes on, which keeps the art moving.
    if (showing_->ended) return;
    showing_->left -= seconds;
    if (showing_->left > 0) return;
    showing_->left = 0;
    // Set before the events so that they are sent once per show. The placement is copied because a
    // listener may close the show during videoEnded; the reward still follows.
    showing_->ended = true;
    const std::string p = showing_->placement;
    Emit([&](const RewardedVideoEvents& e) {
        if (e.videoEnded) e.videoEnded(p);
    });
    Emit([&](const RewardedVideoEvents& e) {
        if (e.rewarded) e.rewarded(p);
    });
}

// Returning true keeps the event from the game. Only a left-button release inside the button
// closes the show; the far edges are outside, so x runs from 900 up to but not including 1040.
bool LocalAdSdk::Filter(const SDL_Event& e) {
    if (!showing_ || !IsPointer(e.type)) return false;
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
        const SDL_FRect b = kCloseButton;
        const float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
        if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) Close();
    }
    return true;
}

void LocalAdSdk::Draw(SDL_Renderer* renderer) {
    if (!showing_ || !renderer) return;
    Fill(renderer, {0, 0, 1080, 1920}, {12, 14, 24, 255});
    Fill(renderer, {90, 560, 900, 800}, {40, 70, 120, 255});
    if (!settings_.artSheet.empty()) {
        try {
            const auto& frames = SpriteAssets::LoadSheet(settings_.artSheet);
            // Eight frames a second, repeating: at age 1.5 the count is 12, which in a sheet of
            // five frames is index 2.
            const Sprite& s = frames[static_cast<std::size_t>(showing_->age * 8) % frames.size()];
            // One texture per draw: the overlay shows for seconds at a time, never in a busy frame.
            if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s.image->Surface())) {
                // The smaller ratio fits the frame into 700 by 600 without distortion: 350 x 200
                // gives min(2, 3) = 2, so 700 x 400.
                const float scale = std::min(700.0f / s.rect.w, 600.0f / s.rect.h);
                const float bob = 20 * std::sin(showing_->age * 6);
                SDL_FRect dst{540 - s.rect.w * scale / 2, 960 - s.rect.h * scale / 2 + bob, s.rect.w * scale,
                              s.rect.h * scale};
                SDL_RenderCopyF(renderer, t, &s.rect, &dst);
                SDL_DestroyTexture(t);
            }
        } catch (const std::exception& e) {
            spdlog::warn("ad stand-in: no art: {}", e.what());
            // Forgetting the sheet's name stops the failed load, and its warning, from repeating
            // every frame.
            settings_.artSheet.clear();
        }
    }
    if (!title_) title_ = std::make_unique<text::TextBlock>();
    if (!button_) button_ = std::make_unique<text::TextBlock>();
    text::TextStyle style;
    style.fontSize = 56;
    style.bold = true;
    style.wrap = false;
    style.align = text::Align::Center;
    title_->SetStyle(style);
    // Rounding up shows 5 for 4.2 seconds left, and never 0 while the video still runs.
    title_->SetText(showing_->ended ? "奖励已获得" : "奖励视频 " + std::to_string(static_cast<int>(std::ceil(showing_->left))) + " 秒");
    title_->DrawAt(renderer, {540, 420}, {0.5f, 0.5f});
    // Filter tests this same rectangle, so what is drawn and what reacts stay together.
    const SDL_FRect b = kCloseButton;
    Fill(renderer, b, showing_->ended ? SDL_Color{230, 140, 40, 255} : SDL_Color{80, 80, 90, 220});
    style.fontSize = showing_->ended ? 52 : 40;
    button_->SetStyle(style);
    button_->SetText(showing_->ended ? "关闭" : "跳过");
    button_->DrawAt(renderer, {b.x + b.w / 2, b.y + b.h / 2}, {0.5f, 0.5f});
}

// Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
IAdSdk::ListenerId LocalAdSdk::AddRewardedListener(RewardedVideoEvents events) {
    listeners_[nextId_] = std::move(events);
    return nextId_++;
}

void LocalAdSdk::RemoveRewardedListener(ListenerId id) {
    listeners_.erase(id);
}

}  // namespace engine
