/*
 * Checks when the game day and week turn over, and how the main scene's clock moves through frames
 * and time in the background. The first test calls the pure time calculation with fixed moments
 * under several process time zones. The others run the component in a scene with its hooks
 * replaced by recorders, so the order of calls, the number of refreshes and the clock can be
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "Core/MainSceneManager.h"
#include "StartupTestSupport.h"
#include "engine/scene/GameObject.h"

namespace {

using Core::MainSceneManager;
using Data::GameData;
using namespace std::chrono;

// Unix seconds of a wall-clock time in UTC+8.
double Beijing(year_month_day date, int hour, int minute = 0, int second = 0) {
    // The hour may become negative, and the sum then falls on the day before. 05:00 on 26 December
    // gives -3 hours, which is 21:00 UTC on the 25th.
    const auto utc = sys_days(date) + hours(hour - 8) + minutes(minute) + seconds(second);
    return static_cast<double>(utc.time_since_epoch().count());
}

// Runs the body with the process in the given zone (a POSIX zone text, no zone files needed).
template <class Body>
void InZone(const char* zone, Body body) {
    const char* before = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer that getenv returned. An unset
    // TZ is told apart from an empty one, so it is unset again afterwards.
    const std::string saved = before ? before : "";
    setenv("TZ", zone, 1);
    // The C library takes over a changed TZ for local time only after tzset, hence a call here and
    // another after restoring.
    tzset();
    body();
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(MainSceneClock, RefreshTimesFollowUtc8WhateverTheProcessZone) {
    constexpr int H = 5;
    // 2026-12-26 is a Saturday, the 27th a Sunday, the 28th a Monday.
    const auto sat = 2026y / December / 26, sun = 2026y / December / 27, mon = 2026y / December / 28,
               tue = 2026y / December / 29, nextMon = 2027y / January / 4;
    struct Case {
        const char* what;
        double now, next, weeklyEnd;
    };
    // The day turns at 05:00 and the week at 05:00 on Monday, and each end lies one second before
    // its turn. Sunday 12:00 gives Monday 05:00 as the next refresh and Monday 04:59:59 as the
    // week's end. Monday at exactly 05:00 already belongs to the new week, which ends on 4 January
    // at 04:59:59.
    const Case cases[] = {
        {"a second before the hour", Beijing(sat, 4, 59, 59), Beijing(sat, H), Beijing(mon, H) - 1},
        {"on the hour", Beijing(sat, H), Beijing(sun, H), Beijing(mon, H) - 1},
        {"Sunday before the hour", Beijing(sun, 3), Beijing(sun, H), Beijing(mon, H) - 1},
        {"Sunday after the hour", Beijing(sun, 12), Beijing(mon, H), Beijing(mon, H) - 1},
        {"Monday before the hour", Beijing(mon, 4, 59, 59), Beijing(mon, H), Beijing(mon, H) - 1},
        {"Monday on the hour", Beijing(mon, H), Beijing(tue, H), Beijing(nextMon, H) - 1},
        {"late Saturday, already Sunday in UTC+8", Beijing(sat, 23, 30), Beijing(sun, H),
         Beijing(mon, H) - 1},
        {"a fraction of a second is dropped", Beijing(sat, 4, 59, 59) + 0.75, Beijing(sat, H),
         Beijing(mon, H) - 1},
    };
    // POSIX zone texts count west of Greenwich as positive, so CST-8 is UTC+8 and PST8PDT lies
    // eight hours behind UTC, with daylight saving.
    for (const char* zone : {"UTC0", "CST-8", "PST8PDT"}) {
        InZone(zone, [&] {
            for (const auto& c : cases) {
                const auto t = MainSceneManager::RefreshTimesAt(c.now, H);
                EXPECT_DOUBLE_EQ(t.nextRefresh, c.next) << c.what << " in " << zone;
                EXPECT_DOUBLE_EQ(t.dailyEnd, c.next - 1) << c.what << " in " << zone;
                EXPECT_DOUBLE_EQ(t.weeklyEnd, c.weeklyEnd) << c.what << " in " << zone;
            }
        });
    }
}

class MainSceneManagerTest : public StartupTest {
protected:
    // The game clock starts from the last save time, so that is how a test chooses its moment.
    // Hooks and listener are in place before the frame at the end, because that frame already
    // starts the player and the enemies.
    void StartAt(double nowTime) {
        GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>();
        GameData::Record().LastSaveTime = nowTime;
        clock = engine::GameObject::Create("MainSceneManager")->AddComponent<MainSceneManager>();
        clock->playerInit = [this] { calls.push_back("playerInit"); };
        clock->initEnemies = [this] { calls.push_back("initEnemies"); };
        clock->calcOfflineIncome = [this](bool background) {
            calls.push_back(background ? "offline(background)" : "offline");
        };
        clock->realTime = [this] { return realNow; };
        Core::EventSystem::Events::OnDailyRefresh.Add(onRefresh);
        Frame();
    }

    MainSceneManager* clock = nullptr;
    std::vector<std::string> calls;
    // Stands in for the real-time clock that measures a stay in the background. Tests set it by
    // hand, so no real waiting is needed.
    double realNow = 0;
    int refreshes = 0;
    Core::EventSystem::Callback<> onRefresh{std::function<void()>([this] { ++refreshes; })};
};

TEST_F(MainSceneManagerTest, StartsThePlayerBeforeTheEnemiesAndRefreshesOnceWhenTheClockPassesTheHour) {
    const int hour = Cfg::ConfigTable::Global().DailyRefreshHour();
    const double refresh = Beijing(2026y / December / 26, hour);
    StartAt(refresh - 0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"playerInit", "initEnemies"}));
    EXPECT_DOUBLE_EQ(GameData::NextRefreshTime, refresh);
    // With the frame inside StartAt this makes 61 frames, about 1.017 s. Starting 0.5 s early, the
    // clock ends some 0.517 s past the hour, so the refresh fires once and the next one moves on
    // by 86400 s, one day.
    Frames(60);
    EXPECT_EQ(refreshes, 1);
    EXPECT_DOUBLE_EQ(GameData::NextRefreshTime, refresh + 86400);
    EXPECT_NEAR(GameData::Record().PlayTime, 61 * kFrame, 1e-3);
    EXPECT_NEAR(GameData::NowTime(), refresh - 0.5 + 61 * kFrame, 1e-3);
}

TEST_F(MainSceneManagerTest, TenMinutesInTheBackgroundAdd600SecondsAndRefreshOnce) {
    StartAt(Beijing(2026y / December / 26, 12));
    const double before = GameData::NowTime();
    // Removes the two start calls, so that only what the return from the background triggers is
    // compared.
    calls.clear();
    realNow = 100;
    engine::SceneManager::BroadcastAppPause(true);
    // 700 - 100 = 600 s away, which must be added to the game clock and to the offline total
    // alike.
    realNow = 700;
    engine::SceneManager::BroadcastAppPause(false);
    EXPECT_DOUBLE_EQ(GameData::NowTime(), before + 600);
    EXPECT_DOUBLE_EQ(GameData::LoadData->TotalOfflineSecond, 600);
    EXPECT_EQ(calls, (std::vector<std::string>{"offline(background)"}));
    // Coming back refreshes by itself, though 12:10 is far from the next refresh hour. The frame
    // after it must not add a second one.
    EXPECT_EQ(refreshes, 1);
    Frame();
    EXPECT_EQ(refreshes, 1) << "the refresh hour has not passed";
}

}  // namespace
