#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Frame.h"

namespace engine {

struct AppConfig {
    std::string title = "Tolvane";
    // The game draws in logical pixels; the picture is scaled to fit the window, bars where ratios differ.
    int logicalWidth = 1080;
    int logicalHeight = 1920;
    // The window, or the off-screen surface in headless mode.
    int width = 540;
    int height = 960;
    // No window: a software renderer draws on an off-screen surface and a test steps the frames.
    bool headless = false;
    int targetFrameRate = 60;
    SDL_Color background{28, 34, 52, 255};
    // Real seconds since start; tests replace it to measure the time away.
    std::function<double()> realClock;
};

// The application: SDL, the window (or the off-screen surface) and the frame loop. One at a time.
// Per frame: SDL events go to the event handlers (and app pause/focus to components and pause listeners),
// then Frame::Step runs; the app clears the screen first in the render phase and presents last.
class App {
public:
    using ListenerId = std::uint64_t;

    // Throws std::runtime_error with SDL's message when SDL, the window or the renderer fails.
    explicit App(AppConfig config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();

    SDL_Renderer* Renderer() const { return renderer_.get(); }
    // Null in headless mode.
    SDL_Window* Window() const { return window_.get(); }
    const AppConfig& Config() const { return config_; }

    // Runs frames until Quit or the window is closed, capped at the target frame rate; none while paused.
    void Run();
    void Quit() { running_ = false; }
    bool Running() const { return running_; }
    // One frame of the given length: what Run does each time round, without the wait.
    void StepFrame(float delta);

    void SetTargetFrameRate(int fps) { config_.targetFrameRate = fps > 0 ? fps : 60; }
    int TargetFrameRate() const { return config_.targetFrameRate; }
    // false keeps the screen on while the game runs.
    void SetScreenSleep(bool allowed);
    // Off: only the first finger down is passed on; other fingers are ignored until it lifts.
    void SetMultiTouch(bool enabled) { multiTouch_ = enabled; }
    bool MultiTouch() const { return multiTouch_; }

    // Every SDL event, in arrival order, before the frame's updates.
    ListenerId AddEventHandler(std::function<void(const SDL_Event&)> fn);
    // Runs before every handler; returning true keeps the event from them (a full-screen overlay that
    // takes the pointer from everything beneath it).
    ListenerId AddEventFilter(std::function<bool(const SDL_Event&)> fn);
    // paused: went to the background; on return, secondsAway is the real time spent there.
    ListenerId AddPauseListener(std::function<void(bool paused, double secondsAway)> fn);
    void RemoveListener(ListenerId id);
    bool Paused() const { return paused_; }

    // Writes what was drawn last as a PNG; throws std::runtime_error on failure.
    void SaveScreenshot(const std::filesystem::path& file) const;

private:
    void Dispatch(const SDL_Event& e);
    bool PassTouch(const SDL_Event& e);
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    double RealNow() const;

    AppConfig config_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_{nullptr, SDL_DestroyWindow};
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_{nullptr, SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_{nullptr, SDL_DestroyRenderer};
    FrameHooks::HookId clearHook_ = 0, presentHook_ = 0;
    bool running_ = true, paused_ = false, focused_ = true, multiTouch_ = true;
    SDL_FingerID firstFinger_ = 0;
    bool fingerDown_ = false;
    double pausedAt_ = 0;
    std::uint64_t lastFrameTicks_ = 0;
    ListenerId nextId_ = 1;
    std::vector<std::pair<ListenerId, std::function<void(const SDL_Event&)>>> eventHandlers_;
    std::vector<std::pair<ListenerId, std::function<bool(const SDL_Event&)>>> eventFilters_;
    std::vector<std::pair<ListenerId, std::function<void(bool, double)>>> pauseListeners_;
};

}  // namespace engine
