/*
 * Plays the game on simulated time, tapping at a set rate, and gathers counters and a timeline
 * from the game's events. The constructor installs the hooks and brings up either a bare battle or
 * the whole main scene; Run then alternates taps and frames, and Report turns the results into
 * text. The hooks and the game state are global and many hooks capture this object, so only one
 * session can exist at a time, and its destructor has to put the globals back.
 */
#include "PlaySession.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>
#include <system_error>

#include "Core/EventSystem/Events.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Core/SceneEnum.h"
#include "Core/Scenes.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Enemy/EnemyManager.h"
#include "Misc/AppSettings.h"
#include "SystemModule/BattleWorld.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "SystemModule/MoveManager.h"
#include "SystemModule/PoolSystem/PoolManager.h"
#include "SystemModule/SaveSystem.h"
#include "engine/app/App.h"
#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/net/WebClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdSdk.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"

namespace Tools {

using Core::EventSystem::Callback;
using Core::EventSystem::Events;
using Data::GameData;

namespace {

// Shared by the whole process and seeded again by each session, so a run does not depend on the
// draws of the one before.
std::mt19937& Generator() {
    static std::mt19937 g;
    return g;
}

// A point on the battle field, clear of the enemy panel.
constexpr engine::Vec2 kTapPoint{540, 1150};

// Where the game keeps the player's data, worked out as the engine does, without making the folder.
std::filesystem::path PlayersOwnFolder() {
    // An empty or relative XDG_DATA_HOME is passed over in favour of HOME. With neither usable the
    // result is an empty path, which StartWholeScene takes as no folder to compare with.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "tolvane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tolvane";
    return {};
}

// An address no service can listen on: every request fails at once.
constexpr const char* kNowhere = "http://127.0.0.1:0";

}  // namespace

PlaySession::PlaySession(PlayOptions options) : options_(std::move(options)) {
    GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>(Data::DataUtil::InitData(1767225600));
    Generator().seed(options_.seed);
    // The game's draws now come from the seeded generator. An extra draw anywhere shifts all later
    // ones, so equal seeds give equal runs only while the order of draws is the same.
    GameFormula::Random().Set([] { return std::uniform_real_distribution<float>(0, 1)(Generator()); });
    // An environment change loads the battle again on the same record, as the scene loader does.
    SystemModule::MoveManager::loadMainScene = [this](std::string_view text) {
        // A reincarnation reloads with no text: the new life starts in its own area's environment.
        Note("environment: " + (text.empty() ? SystemModule::MoveManager::EnvironmentName(GameData::Area().Number)
                                             : std::string(text)));
        engine::SceneManager::LoadAsync("PlayBattle")->OnCompleted([this] { StartBattle(); });
    };
    Events::OnMoneyIncrease.Add(Callback<BFN>([this](BFN m) { moneyTaken_ += m; }));
    Events::OnTakeMoney.Add(Callback<BFN>([this](BFN m) { moneyPicked_ += m; }));
    Events::OnKillEnemy.Add(Callback<>([this] { ++kills_; }));
    Events::OnChangeArea.Add(Callback<>([this] {
        ++areaChanges_;
        Note("area " + std::to_string(GameData::Area().Number));
    }));
    Events::OnKillElite.Add(Callback<>([this] {
        // A negative time means not yet beaten, so only the first elite is recorded; GameMinutes
        // relies on the same marker, and the boss handler below works the same way.
        if (firstElite_ < 0) {
            firstElite_ = seconds_;
            Note("first elite beaten");
        }
    }));
    Events::OnKillBoss.Add(Callback<>([this] {
        if (firstBoss_ < 0) {
            firstBoss_ = seconds_;
            Note("first boss beaten");
        }
    }));
    if (options_.wholeScene) {
        StartWholeScene();
        // The scene load is only requested so far; this frame lets it come up before the
        // constructor returns, and it also moves seconds_ on by one step.
        Frame();
        return;
    }
    // Keeps a later session in the same process from registering the name again.
    if (!engine::SceneManager::IsRegistered("PlayBattle"))
        engine::SceneManager::Register("PlayBattle", [](engine::Scene&) { SystemModule::BattleWorld::Build(); });
    engine::SceneManager::LoadAsync("PlayBattle")->OnCompleted([this] { StartBattle(); });
    Frame();
}

PlaySession::~PlaySession() {
    engine::SceneManager::Reset();
    engine::Routines::Reset();
    engine::Tweens::Reset();
    engine::FrameHooks::Reset();
    engine::Time::Reset();
    engine::PhysicsWorld::Reset();
    engine::Canvas::Reset();
    engine::SetAdSdk(nullptr);
    Events::Reset();
    GameData::Reset();
    GameFormula::Random().Set(nullptr);
    // The stored lambda captures this object and must not outlive it.
    SystemModule::MoveManager::loadMainScene = nullptr;
    // What follows undoes the changes made only by StartWholeScene.
    if (!options_.wholeScene) return;
    Core::RedDot::RedDotSystem::Reset();
    SystemModule::SaveSystem::Reset();
    Misc::AppSettings::Reset();
    engine::Prefs::CloseDefault();
    // A variable that was not set before is removed again, not left behind as an empty value.
    if (dataHomeBefore_)
        setenv("XDG_DATA_HOME", dataHomeBefore_->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    // tempFolder_ is set only when this session made the folder, so a folder given in the options
    // is never deleted. The error_code form keeps a failed removal from throwing out of the
    // destructor.
    if (!tempFolder_.empty()) std::filesystem::remove_all(tempFolder_, ignored);
}

void PlaySession::StartWholeScene() {
    namespace fs = std::filesystem;
    fs::path home = options_.dataFolder;
    if (home.empty()) {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, which
        // afterwards holds the real path.
        std::string pattern = (fs::temp_directory_path() / "tolvane-play-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
        home = tempFolder_ = pattern;
    }
    // Data home variables must hold absolute paths; a relative one is ignored, as in
    // PlayersOwnFolder.
    home = fs::absolute(home);
    // The game keeps its data in <data home>/tolvane: a folder that makes that the player's own is refused.
    const fs::path own = PlayersOwnFolder();
    // weakly_canonical resolves links and dots in the part of a path that exists, so another
    // spelling of the same folder is caught too, and missing folders are accepted. The test
    // precedes create_directories, so a refused folder is left untouched.
    if (!own.empty() && fs::weakly_canonical(home / "tolvane") == fs::weakly_canonical(own))
        throw std::runtime_error("the data folder " + home.string() + " holds the player's own saves");
    fs::create_directories(home / "tolvane");
    if (const char* before = std::getenv("XDG_DATA_HOME")) dataHomeBefore_ = before;
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    engine::Prefs::SetDefaultFolder(home / "tolvane");
    // Changes a copy and sets it back whole, so settings other than the service addresses keep
    // their values.
    Misc::AppSettings settings = Misc::AppSettings::Get();
    settings.storeServerUrl = settings.timeServiceUrl = settings.currentTimeServiceUrl = settings.giftServiceUrl =
        kNowhere;
    Misc::AppSettings::Set(settings);
    engine::WebClient::PollEachFrame();
    // Without an app nothing moves the UI panel on.
    if (!engine::App::Current()) {
        // The panel is 1080 wide, which puts the tap point's x of 540 in the middle. The hook
        // below uses unscaled time, so the UI does not follow the game's time scale.
        engine::ui::UISystem::GetPanel().SetSize(1080, 1920);
        engine::FrameHooks::Add(engine::FramePhase::Update, 100, "ui", [] {
            engine::ui::UISystem::GetPanel().Update(engine::Time::UnscaledDeltaTime());
        });
    }
    Events::OnWaitSwitchEnvironment.Add(Callback<>([this] {
        Note("environment: " + SystemModule::MoveManager::EnvironmentName(GameData::Area().Number));
    }));
    Core::Scenes::Register();
    engine::SceneManager::LoadAsync(Core::SceneName(Core::SceneEnum::MainScene));
}

// Runs after every load of the battle, environment changes included, so beforeStart must bear
// being called more than once. It comes before Start so that the battle begins with whatever it
// set.
void PlaySession::StartBattle() {
    if (options_.beforeStart) options_.beforeStart();
    SystemModule::BattleWorld::Start();
}

void PlaySession::Note(std::string what) {
    timeline_.push_back({seconds_, std::move(what)});
}

// Time is added after the step, so events raised during a frame are noted with the time at which
// that frame began.
void PlaySession::Frame() {
    if (runner_)
        runner_(options_.step);
    else
        engine::Frame::Step(options_.step);
    seconds_ += options_.step;
    // A scene comes up at the end of a frame and starts in the next one: the moment to set it up.
    engine::Scene& active = engine::SceneManager::ActiveScene();
    // Comparing addresses calls beforeStart once for each new main scene instead of on every
    // frame. A bare battle skips this and gets the call from StartBattle.
    if (options_.wholeScene && &active != scene_ && active.Name() == Core::SceneName(Core::SceneEnum::MainScene)) {
        scene_ = &active;
        if (options_.beforeStart) options_.beforeStart();
    }
}

// Sends one press and release to both the physics world and the UI canvas, with no frame in
// between. Without a main camera the world part is skipped, but the tap still counts.
void PlaySession::Tap() {
    ++taps_;
    if (engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vec3 w = camera->ScreenToWorldPoint(kTapPoint);
        engine::PhysicsWorld::PointerDown({w.x, w.y});
        engine::PhysicsWorld::PointerUp({w.x, w.y});
    }
    engine::Canvas::PointerDown(kTapPoint);
    engine::Canvas::PointerUp(kTapPoint);
}

void PlaySession::Run(double seconds) {
    const double end = seconds_ + seconds;
    // The half step absorbs rounding: with a step of 0.5, Run(2) from zero makes four frames, and
    // a sum landing just under 2 does not add a fifth.
    while (seconds_ + options_.step * 0.5 < end) {
        // Fractions of a tap carry over between frames and calls. At 3 taps a second and a step of
        // 0.25, each frame adds 0.75, so four frames give 0, 1, 1 and 1 taps.
        tapDebt_ += options_.tapsPerSecond * options_.step;
        while (tapDebt_ >= 1) {
            tapDebt_ -= 1;
            Tap();
        }
        Frame();
        // At most one call is made per frame, so everySecond keeps pace only while the step is no
        // longer than a second.
        if (seconds_ >= nextSecond_) {
            nextSecond_ += 1;
            if (options_.everySecond) options_.everySecond(seconds_);
        }
    }
}

// Gives 0 when the active scene has no BattleManagers root. Only direct children of each holder
// are counted.
int PlaySession::LargestPool() const {
    int largest = 0;
    engine::GameObject* managers = engine::SceneManager::ActiveScene().FindRoot("BattleManagers");
    if (!managers) return 0;
    // The pool holders are the manager's children: their child counts are the copies made.
    for (int i = 0; i < managers->ChildCount(); ++i) largest = std::max(largest, managers->Child(i)->ChildCount());
    return largest;
}

// Negative input is the marker for something that has not happened; 90 seconds gives "1.50 min".
std::string GameMinutes(double seconds) {
    if (seconds < 0) return "not yet";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f min", seconds / 60);
    return text;
}

std::string PlaySession::Report() const {
    std::string out;
    char line[256];
    for (const PlayEvent& e : timeline_) {
        std::snprintf(line, sizeof line, "%8.2f min  %s\n", e.seconds / 60, e.what.c_str());
        out += line;
    }
    const Data::PlayerData& p = GameData::Player();
    // The temporary strings live until the end of this full expression, so their c_str() pointers
    // stay valid throughout the call. The casts match %lld whatever the counters' own integer
    // type.
    std::snprintf(line, sizeof line,
                  "after %.1f game minutes: area %d (enemy %d/%d), money %s (taken %s), kills %lld, level %d, "
                  "energy %d/%d, taps %lld, first elite %s, first boss %s\n",
                  seconds_ / 60, p.Area.Number, p.Area.Count, p.Area.MaxCount, p.Money.ToString().c_str(),
                  moneyTaken_.ToString().c_str(), static_cast<long long>(kills_), p.Level, p.CurrentEnergy,
                  p.MaxEnergy, static_cast<long long>(taps_), GameMinutes(firstElite_).c_str(), GameMinutes(firstBoss_).c_str());
    out += line;
    return out;
}

}  // namespace Tools
