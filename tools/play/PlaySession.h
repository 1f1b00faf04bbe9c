#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Misc/BFN.h"

namespace Tools {

struct PlayOptions {
    // Game seconds per frame.
    float step = 1.0f / 60;
    // Taps on the battle field per game second (0: the hero fights alone).
    float tapsPerSecond = 0;
    std::uint32_t seed = 1;
    // Called once a game second, after the frame: where a spending strategy plugs in.
    std::function<void(double gameSeconds)> everySecond;
    // Called once the battle field is built, before the battle starts (each time the scene loads).
    std::function<void()> beforeStart;
    // The whole main scene (main screen, popups, weather, the scene's own save manager) instead of the
    // battle field alone. Its data folder is dataFolder, or a fresh temp folder removed at the end when
    // empty; never the player's own. Its network services point nowhere: nothing leaves the process.
    bool wholeScene = false;
    std::string dataFolder;
};

// One line of the timeline, at a game time.
struct PlayEvent {
    double seconds = 0;
    std::string what;
};

// The battle of a new game played headless: the main scene's battle field at a fixed step, as fast as the
// machine runs it, tapping at a set rate. One session at a time; it owns the engine's global state while it
// lives and resets it when it goes.
// "12.34 min" for a moment of the play, "not yet" for one that has not come (a negative time).
std::string GameMinutes(double seconds);

class PlaySession {
public:
    explicit PlaySession(PlayOptions options = {});
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Plays this many more game seconds.
    void Run(double seconds);
    void Tap();
    // How a frame is stepped: the engine's frame by default, the app's (which draws) for screenshots.
    void SetFrameRunner(std::function<void(float)> runner) { runner_ = std::move(runner); }

    double Seconds() const { return seconds_; }
    const std::vector<PlayEvent>& Timeline() const { return timeline_; }
    // Totals heard on the bus while playing.
    BFN MoneyTaken() const { return moneyTaken_; }
    // What arriving coins announced: all the money of a battle without offline income or spending.
    BFN MoneyPicked() const { return moneyPicked_; }
    std::int64_t Kills() const { return kills_; }
    std::int64_t AreaChanges() const { return areaChanges_; }
    double FirstEliteSeconds() const { return firstElite_; }
    double FirstBossSeconds() const { return firstBoss_; }
    std::int64_t Taps() const { return taps_; }
    // The largest copy count any pool reached.
    int LargestPool() const;
    // The timeline and a closing summary, as the tool prints them.
    std::string Report() const;

private:
    void StartBattle();
    void StartWholeScene();
    void Note(std::string what);
    void Frame();

    PlayOptions options_;
    std::function<void(float)> runner_;
    double seconds_ = 0;
    double nextSecond_ = 1;
    double tapDebt_ = 0;
    std::vector<PlayEvent> timeline_;
    BFN moneyTaken_, moneyPicked_;
    // The whole scene: the scene seen last (a new one has just come up) and the data folder.
    const void* scene_ = nullptr;
    std::filesystem::path tempFolder_;
    std::optional<std::string> dataHomeBefore_;
    bool uiHook_ = false;
    std::int64_t kills_ = 0, areaChanges_ = 0, taps_ = 0;
    double firstElite_ = -1, firstBoss_ = -1;
};

}  // namespace Tools
