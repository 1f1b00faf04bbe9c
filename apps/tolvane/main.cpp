// tolvane: the game.
//
//   tolvane [--dev] [--settings FILE] [--headless [--frames N] [--screenshot FILE] [--click FRAME:X,Y]...]
//
// --settings reads the keys and service addresses from FILE instead of the build's data/settings.json.
// --dev switches the developer tool on (F12 toggles it in any run). --headless draws with the software
// renderer on an off-screen surface, steps N frames (600 unless given) of a fixed 1/60 s, writes the last
// frame to FILE and exits; --click presses and releases the pointer at logical pixel X,Y (of 1080 x 1920)
// in that frame, for scripted runs; --until-scene NAME ends the run after the first frame of that scene.
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Api/TimeAPI.h"
#include "Core/GameManager.h"
#include "Core/SceneEnum.h"
#include "Core/Scenes.h"
#include "Misc/AppSettings.h"
#include "SystemModule/SaveManager.h"
#include "SystemModule/ADManager.h"
#include "engine/app/App.h"
#include "engine/ui/PointerRoute.h"
#include "engine/audio/Audio.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TextBlock.h"
#include "engine/sdk/AdSdk.h"
#include "engine/ui/UISystem.h"

namespace {

// Wires the engine's systems to the app for the run and takes them down, in reverse, before SDL goes.
class EngineSystems {
public:
    explicit EngineSystems(engine::App& app) : renderer_(app.Renderer()) {
        if (!engine::Audio::Open()) spdlog::warn("no audio device: the game runs silent");
        engine::RenderSystem::Install(renderer_);
        engine::ui::UISystem::Install(app);
        engine::PointerRoute::Install(app);  // after the UI, which sees each pointer event first
        engine::SetAdSdk(SystemModule::ADManager::MakeStandIn());
    }
    ~EngineSystems() {
        engine::SceneManager::Reset();
        engine::SetAdSdk(nullptr);
        engine::PointerRoute::Uninstall();
        engine::ui::UISystem::Uninstall();
        engine::RenderSystem::Uninstall();
        engine::text::TextBlock::ReleaseTextures(renderer_);
        engine::Audio::Close();
    }
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

private:
    SDL_Renderer* renderer_;
};

struct Click {
    int frame = 0;
    float x = 0, y = 0;
};

struct Options {
    bool dev = false;
    bool headless = false;
    int frames = 600;
    std::string screenshot;
    std::string settings;
    std::string untilScene;
    std::vector<Click> clicks;
};

[[noreturn]] void Usage(const std::string& why) {
    std::fprintf(stderr,
                 "tolvane: %s\nusage: tolvane [--dev] [--settings FILE] [--headless [--frames N] [--screenshot FILE] "
                 "[--click FRAME:X,Y]... [--until-scene NAME]]\n",
                 why.c_str());
    std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(std::string(a) + " needs a value");
            return argv[++i];
        };
        if (a == "--dev") {
            o.dev = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            try {
                o.frames = std::stoi(value());
            } catch (const std::exception&) {
                Usage("--frames takes a number");
            }
            if (o.frames < 1) Usage("--frames takes a number above 0");
        } else if (a == "--until-scene") {
            o.untilScene = value();
        } else if (a == "--settings") {
            o.settings = value();
        } else if (a == "--screenshot") {
            o.screenshot = value();
        } else if (a == "--click") {
            Click c;
            if (std::sscanf(value().c_str(), "%d:%f,%f", &c.frame, &c.x, &c.y) != 3)
                Usage("--click takes FRAME:X,Y");
            o.clicks.push_back(c);
        } else {
            Usage("unknown option " + std::string(a));
        }
    }
    if (!o.headless && (!o.screenshot.empty() || !o.clicks.empty() || !o.untilScene.empty()))
        Usage("--screenshot, --click and --until-scene need --headless");
    return o;
}

bool DisplayMissing() {
    if (std::getenv("SDL_VIDEODRIVER")) return false;  // the caller chose a driver
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

void PushPointer(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(x);
    e.button.y = static_cast<int>(y);
    SDL_PushEvent(&e);
}

// One early request, so a missing service shows as one clear line at start rather than at the first save.
void ProbeServices() {
    const std::string url = Api::TimeAPI::unixUrl();
    Api::TimeAPI::GetNowUnixTime().Send(
        nullptr,
        [url](const std::string&) {
            spdlog::error("the game services at {} cannot be reached: sign-in and saves will fail until "
                          "tolvane-services runs (scripts/play starts it)",
                          url);
        },
        nullptr);
}

void RunHeadless(engine::App& app, const Options& o) {
    constexpr float step = 1.0f / 60;
    for (int frame = 1; frame <= o.frames && app.Running(); ++frame) {
        // The scene became active at the end of the previous frame: this is its first frame.
        const bool last = !o.untilScene.empty() && engine::SceneManager::ActiveScene().Name() == o.untilScene;
        for (const auto& c : o.clicks) {
            if (c.frame == frame) PushPointer(SDL_MOUSEBUTTONDOWN, c.x, c.y);
            if (c.frame + 1 == frame) PushPointer(SDL_MOUSEBUTTONUP, c.x, c.y);
        }
        app.StepFrame(step);
        if (last) {
            spdlog::info("first frame of scene {} after {} frames", o.untilScene, frame);
            break;
        }
    }
    if (!o.screenshot.empty()) app.SaveScreenshot(o.screenshot);
}

// Leaving the game saves what was played since the last save, and waits for it.
void SaveOnExit() {
    if (auto* saves = SystemModule::SaveManager::Instance())
        saves->SaveAndWait(Misc::AppSettings::Get().requestTimeoutSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    if (!options.headless && DisplayMissing()) {
        std::fprintf(stderr, "tolvane: no display (DISPLAY is not set); run with --headless to play without one\n");
        return 1;
    }
    // Headless runs are for scripts and tests: no sound card is asked for.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    try {
        if (!options.settings.empty()) {
            std::ifstream in(options.settings);
            if (!in) throw std::runtime_error("cannot read the settings file " + options.settings);
            Misc::AppSettings::Set(Misc::AppSettings::Parse(
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())));
        }
        engine::AppConfig config;
        config.headless = options.headless;
        engine::App app(config);
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!options.headless && driver &&
            (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
            std::fprintf(stderr, "tolvane: the video driver \"%s\" shows no window; run with --headless\n",
                         driver);
            return 1;
        }
        EngineSystems systems(app);
        app.SetScreenSleep(false);
        Core::Scenes::Register();
        auto first = engine::SceneManager::LoadAsync(Core::SceneName(Core::SceneEnum::MainMenu));
        if (options.dev)
            first->OnCompleted([] {
                if (auto* game = Core::GameManager::Instance()) game->EnableDevTool();
            });
        ProbeServices();
        if (options.headless)
            RunHeadless(app, options);
        else
            app.Run();
        SaveOnExit();
    } catch (const std::exception& e) {
        spdlog::critical("{}", e.what());
        return 1;
    }
    return 0;
}
