/*
 * Owns the SDL video setup, the renderer and the main loop of the program. Run measures the time
 * since the last frame and calls StepFrame, which drains the event queue through Dispatch and then
 * advances the engine with Frame::Step. Dispatch first updates the app's own running, paused and
 * focused state, then offers the event to the filters and last to the handlers. Drawing happens in
 * render hooks that the constructor registers around everyone else's: one clears the picture
 * first, the other presents it last. While paused, the loop just waits for events.
 */
#include "engine/app/App.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Set at the very end of the constructor, so a constructor that throws leaves it null and another
// App can be tried.
App* g_current = nullptr;
// The same mask starts and quits the subsystems. SDL counts references for each, so the two calls
// must match.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

// Appends SDL's latest error text, so call it before another SDL call can replace that text.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

App::App(AppConfig config) : config_(std::move(config)) {
    if (g_current) throw std::logic_error("only one App at a time");
    // An SDL_VIDEODRIVER set in the environment wins over the off-screen driver. The hint has to
    // be set before the video subsystem starts.
    if (config_.headless && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    // SDL reads this when a texture is created, so it must be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(kSubsystems) != 0) Fail("SDL cannot start");
    try {
        if (config_.headless) {
            surface_.reset(
                SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32, SDL_PIXELFORMAT_RGBA32));
            if (!surface_) Fail("cannot make the off-screen surface");
            renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        } else {
            window_.reset(SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, config_.width, config_.height,
                                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
            if (!window_) Fail("cannot open a window");
            // The loop caps the rate itself; vsync would add its own wait on top.
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
            // Without an accelerated renderer the window falls back to a software one; the error
            // comes only if both fail.
            if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        }
        if (!renderer_) Fail("cannot make a renderer");
        SDL_RenderSetLogicalSize(renderer_.get(), config_.logicalWidth, config_.logicalHeight);
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    } catch (...) {
        // The destructor doesn't run when a constructor throws, and the members would be released
        // only after this handler. They are let go here so that they don't outlive the video
        // subsystem.
        renderer_.reset();
        surface_.reset();
        window_.reset();
        SDL_QuitSubSystem(kSubsystems);
        throw;
    }
    IMG_Init(IMG_INIT_PNG);
    // The lowest and highest order values put clearing and presenting around the other render
    // hooks. Both lambdas hold this, so the App must stay at one address and remove the hooks
    // before it dies.
    clearHook_ = FrameHooks::Add(FramePhase::Render, INT_MIN, "app clear", [this] {
        const SDL_Color c = config_.background;
        // Returns to the screen in case an earlier draw left a texture as the target.
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());  // the bars outside the logical area
        const SDL_Rect all{0, 0, config_.logicalWidth, config_.logicalHeight};
        SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_.get(), &all);
    });
    presentHook_ = FrameHooks::Add(FramePhase::Render, INT_MAX, "app present",
                                   [this] { SDL_RenderPresent(renderer_.get()); });
    g_current = this;
}

App::~App() {
    g_current = nullptr;
    FrameHooks::Remove(clearHook_);
    FrameHooks::Remove(presentHook_);
    SDL_EnableScreenSaver();
    // The renderer goes before the surface or window it draws on, and all of them before the
    // subsystems quit.
    renderer_.reset();
    surface_.reset();
    window_.reset();
    SDL_QuitSubSystem(kSubsystems);
}

App* App::Current() {
    return g_current;
}

double App::RealNow() const {
    return config_.realClock ? config_.realClock() : Time::RealTime();
}

void App::SetScreenSleep(bool allowed) {
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

App::ListenerId App::AddEventHandler(std::function<void(const SDL_Event&)> fn) {
    // The three listener lists draw ids from one counter, so an id names a single entry and
    // RemoveListener needs no kind.
    eventHandlers_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
}

// A filter that returns true consumes the event: later filters and all the handlers miss it.
App::ListenerId App::AddEventFilter(std::function<bool(const SDL_Event&)> fn) {
    eventFilters_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
}

App::ListenerId App::AddPauseListener(std::function<void(bool, double)> fn) {
    pauseListeners_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
}

void App::RemoveListener(ListenerId id) {
    std::erase_if(eventHandlers_, [id](const auto& p) { return p.first == id; });
    std::erase_if(eventFilters_, [id](const auto& p) { return p.first == id; });
    std::erase_if(pauseListeners_, [id](const auto& p) { return p.first == id; });
}

// With multi-touch off, follows just the first finger. If A is down and B lands, B's events are
// dropped. When A lifts, B's further motion is still dropped, and the next finger to land becomes
// the first. Events other than touches pass.
bool App::PassTouch(const SDL_Event& e) {
    if (multiTouch_) return true;
    switch (e.type) {
        case SDL_FINGERDOWN:
            if (fingerDown_) return false;
            fingerDown_ = true;
            firstFinger_ = e.tfinger.fingerId;
            return true;
        case SDL_FINGERMOTION:
            return fingerDown_ && e.tfinger.fingerId == firstFinger_;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != firstFinger_) return false;
            fingerDown_ = false;
            return true;
        default:
            return true;
    }
}

void App::SetPaused(bool paused) {
    // Backgrounding can arrive as two events, and minimising may add another. Only the first
    // changes anything, so pausedAt_ keeps the moment the pause began.
    if (paused_ == paused) return;
    paused_ = paused;
    double away = 0;
    if (paused) {
        pausedAt_ = RealNow();
    } else {
        away = RealNow() - pausedAt_;
    }
    // Scenes hear of the change before the listeners do. The time away is 0 on pausing and the
    // measured absence on resuming.
    SceneManager::BroadcastAppPause(paused);
    // Loops over a copy, so a listener may add or remove listeners while it runs.
    const auto listeners = pauseListeners_;
    for (const auto& [id, fn] : listeners)
        fn(paused, away);
}

void App::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    SceneManager::BroadcastAppFocus(focused);
}

void App::Dispatch(const SDL_Event& e) {
    // The app's own state comes before the filters, so no filter can hold back a quit, a pause or
    // a focus change.
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocused(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    if (!PassTouch(e)) return;
    // Copied so that callbacks may change the lists. One removed during this event can still be
    // called for it, and one added has to wait for the next.
    const auto filters = eventFilters_;
    for (const auto& [id, fn] : filters)
        if (fn(e)) return;
    const auto handlers = eventHandlers_;
    for (const auto& [id, fn] : handlers)
        fn(e);
}

void App::StepFrame(float delta) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Dispatch(e);
    Frame::Step(delta);
}

void App::Run() {
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    lastFrameTicks_ = SDL_GetPerformanceCounter();
    while (running_) {
        if (paused_) {
            // In the background nothing updates or draws; wait for the way back.
            SDL_Event e;
            // Wakes on an event or after 100 ms, so a paused app uses little processor time.
            if (SDL_WaitEventTimeout(&e, 100)) Dispatch(e);
            // Moves the starting point along during the pause, so the first frame after it doesn't
            // get the whole absence as its delta.
            lastFrameTicks_ = SDL_GetPerformanceCounter();
            continue;
        }
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const float delta = float(double(now - lastFrameTicks_) / double(freq));
        lastFrameTicks_ = now;
        StepFrame(delta);
        const double period = 1.0 / config_.targetFrameRate;
        const double spent = double(SDL_GetPerformanceCounter() - now) / double(freq);
        // Sleeps for the rest of the frame, cut to whole milliseconds. At a target of 60, a frame
        // that took 5 ms has about 11.67 ms left and sleeps 11. A frame over its period doesn't
        // sleep.
        if (spent < period) SDL_Delay(Uint32((period - spent) * 1000.0));
    }
}

void App::SaveScreenshot(const std::filesystem::path& file) const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) Fail("cannot read the screen size");
    // The deleter frees the surface on the throwing paths as well.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!shot) Fail("cannot make the screenshot surface");
    // Read at the output's own resolution, not the logical one.
    SDL_RenderSetLogicalSize(renderer_.get(), 0, 0);
    SDL_RenderSetScale(renderer_.get(), 1, 1);
    const int read =
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    // Restored before the result is checked, so a failed read doesn't leave later frames without
    // their logical size.
    SDL_RenderSetLogicalSize(renderer_.get(), config_.logicalWidth, config_.logicalHeight);
    if (read != 0) Fail("cannot read the screen");
    if (IMG_SavePNG(shot.get(), file.string().c_str()) != 0) Fail("cannot write " + file.string());
}

}  // namespace engine
