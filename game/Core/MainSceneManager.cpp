/*
 * Keeps the play-time clocks and the refresh times in GameData. OnStart computes the refresh times
 * and then starts the player and the enemies; OnUpdate advances the clocks, runs one badge pass
 * and moves to the next period once the game clock is past the refresh. OnAppPause notes when the
 * app left and books the gap on return. All of this but noting the departure needs a loaded game.
 */
#include "Core/MainSceneManager.h"

#include <chrono>
#include <cmath>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Data/GameData.h"
#include "Misc/LogUtil.h"
#include "Misc/Utils.h"
#include "engine/app/App.h"
#include "engine/core/Time.h"

namespace Core {

using Data::GameData;

namespace {
constexpr int kZone = 8;
}

// With refreshHour 5, Wednesday 04:00 gives a next refresh at 05:00 the same day, and Wednesday
// 05:00 already gives Thursday 05:00.
MainSceneManager::RefreshTimes MainSceneManager::RefreshTimesAt(double nowTime, int refreshHour) {
    using namespace std::chrono;
    // The wall clock of UTC+8, read as a calendar time of no zone: the device's zone never enters.
    const local_seconds wall{seconds(static_cast<long long>(std::floor(nowTime)) + kZone * 3600)};
    const local_days day = floor<days>(wall);
    const auto hour = duration_cast<hours>(wall - day).count();
    const weekday wd{day};

    local_days next = day;
    if (hour >= refreshHour) next += days(1);
    local_days weekEnd = day;
    // The week turns on Monday at the refresh hour, so Monday before that hour still belongs to
    // the old week and ends the same day. Otherwise the next Monday is sought: Wednesday (3) adds
    // 5 days, Sunday (0) adds 1, and Monday after the refresh adds 7.
    if (!(wd == Monday && hour < refreshHour)) {
        const unsigned d = wd.c_encoding();  // 0 Sunday ... 6 Saturday
        weekEnd += days(d == 0 ? 1 : 8 - d);
    }
    auto unix = [refreshHour](local_days d) {
        return Utils::GetUnixTimeStamp(time_point_cast<milliseconds>(d + hours(refreshHour)), kZone);
    };
    RefreshTimes t;
    t.nextRefresh = unix(next);
    t.dailyEnd = t.nextRefresh - 1;
    t.weeklyEnd = unix(weekEnd) - 1;
    return t;
}

void MainSceneManager::CalcTime() {
    const auto t = RefreshTimesAt(GameData::NowTime(), Cfg::ConfigTable::Global().DailyRefreshHour());
    GameData::NextRefreshTime = t.nextRefresh;
    GameData::NowDailyQuestEndTime = t.dailyEnd;
    GameData::NowWeeklyQuestEndTime = t.weeklyEnd;
}

void MainSceneManager::OnCreate() {
    if (auto* app = engine::App::Current()) app->SetMultiTouch(false);
}

void MainSceneManager::OnStart() {
    if (!GameData::LoadData) {
        LogUtil::Error("the main scene started without a loaded game; nothing runs");
        return;
    }
    // The times are in place before the callbacks below run, so player and enemy set-up can read
    // them.
    CalcTime();
    if (playerInit) playerInit();
    if (auto* app = engine::App::Current()) app->SetScreenSleep(false);
    if (initEnemies) initEnemies();
}

void MainSceneManager::OnUpdate() {
    if (!GameData::LoadData) return;
    auto& record = GameData::Record();
    const float delta = engine::Time::DeltaTime();
    record.PlayTime += delta;
    record.CurrentPlayTime += delta;
    RedDot::RedDotSystem::Instance().Update();
    if (GameData::NowTime() > GameData::NextRefreshTime) {
        // Recomputing first lets listeners see the new period, and moves the refresh time ahead so
        // the event is not raised again next frame.
        CalcTime();
        EventSystem::Events::OnDailyRefresh.Invoke();
    }
}

double MainSceneManager::RealNow() const {
    return realTime ? realTime() : engine::Time::RealTime();
}

void MainSceneManager::OnAppPause(bool paused) {
    if (paused) {
        switchBackgroundTime = RealNow();
        return;
    }
    if (!GameData::LoadData) return;
    const double away = RealNow() - switchBackgroundTime;
    // Time away counts towards CurrentPlayTime but not PlayTime: 300 seconds away adds 300 here
    // and replaces the stored offline time with 300. Both are written before the income callback
    // runs.
    GameData::Record().CurrentPlayTime += away;
    GameData::LoadData->TotalOfflineSecond = away;
    if (calcOfflineIncome) calcOfflineIncome(true);
    EventSystem::Events::OnDailyRefresh.Invoke();
}

}  // namespace Core
