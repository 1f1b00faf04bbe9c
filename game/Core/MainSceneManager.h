#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace Core {

// The main scene's clock: starts the game when the scene comes up, advances the play-time clocks each
// frame, keeps the daily and weekly refresh times (in UTC+8 whatever the device's zone), raises
// OnDailyRefresh when the game clock passes the refresh, and counts the time in the background as time
// away when the app comes back.
class MainSceneManager : public engine::Component {
public:
    // The real time since start, in seconds, when the app last went to the background.
    double switchBackgroundTime = 0;

    // Calls into the player start and the battle world, set by those subsystems when they add their
    // objects to the main scene; empty ones are skipped.
    std::function<void()> playerInit;                      // derived stats, the hero, offline income
    std::function<void()> initEnemies;                     // the first enemies
    std::function<void(bool isBackground)> calcOfflineIncome;  // the time away turned into income
    // The real time since the app started; tests replace it.
    std::function<double()> realTime;

    // Recomputes GameData's next refresh time and the ends of the current daily and weekly periods from
    // the game clock.
    static void CalcTime();
    // The same from a game clock reading, for a refresh hour.
    struct RefreshTimes {
        double nextRefresh;
        double dailyEnd;
        double weeklyEnd;
    };
    static RefreshTimes RefreshTimesAt(double nowTime, int refreshHour);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;

private:
    double RealNow() const;
};

}  // namespace Core
