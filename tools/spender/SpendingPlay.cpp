/*
 * Plays a session and, through its once-a-second callback, spends, tracks progress and starts
 * reincarnations. Run only drives the session; the decisions are made in EverySecond, which
 * compares the player data with what the members remember from earlier seconds. Purchases and
 * notes gathered there are merged with the session's own timeline in Report. Times are in game
 * seconds, and -1 marks a moment that has not come.
 */
#include "SpendingPlay.h"

#include <algorithm>
#include <cstdio>

#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "SystemModule/GameMethods/GameFormula.h"

namespace spender {

using Data::GameData;

namespace {

// Replaces any everySecond callback the caller had set.
Tools::PlayOptions WithStep(Tools::PlayOptions options, std::function<void(double)> step) {
    options.everySecond = std::move(step);
    return options;
}

// Levelling lines are many; the timeline keeps those that reach a multiplier level.
bool Notable(const std::string& line) {
    if (!line.starts_with("level ")) return true;
    // The level is the number after the last space: "level X to 50" gives 50.
    const auto to = line.rfind(' ');
    const int level = std::atoi(line.c_str() + to + 1);
    return GameFormula::GetEquipLvUpMultiplier(level) != BFN::ONE;
}

// A reincarnation that has not reloaded the battle after this long is given up.
constexpr double kReincarnationWait = 60;

}  // namespace

// The callback keeps this pointer, so the object must stay at the address where it was built.
SpendingPlay::SpendingPlay(Tools::PlayOptions options)
    : session_(WithStep(std::move(options), [this](double seconds) { EverySecond(seconds); })) {}

void SpendingPlay::Run(double seconds) {
    session_.Run(seconds);
}

double SpendingPlay::LongestQuietSeconds() const {
    // The stretch still running is counted as well, since longestQuiet_ changes only when progress
    // ends one.
    return std::max(longestQuiet_, session_.Seconds() - lastProgress_);
}

void SpendingPlay::Note(double seconds, std::string what) {
    notes_.push_back({seconds, std::move(what)});
}

void SpendingPlay::EverySecond(double seconds) {
    Data::PlayerData& p = GameData::Player();
    // A changed count shows that the reincarnation took place. It ends the wait and clears the
    // best area, so the new life's first areas count as progress again.
    if (p.Record.ReincarnationCount != reincarnationCount_) {
        reincarnationCount_ = p.Record.ReincarnationCount;
        reincarnatingSince_ = -1;
        lifeBest_ = 0;
    }
    bool progress = false;
    if (p.Area.Number > lifeBest_) {
        lifeBest_ = p.Area.Number;
        lastNewArea_ = seconds;
        progress = true;
    }
    for (std::string& line : spender_.Spend()) {
        progress = true;
        // The note copies the line, so it must come before the move below.
        if (Notable(line)) Note(seconds, line);
        purchases_.push_back({seconds, std::move(line)});
    }
    if (firstSouls_ < 0 && p.SoulStorage > BFN::ZERO) {
        firstSouls_ = seconds;
        Note(seconds, "first souls stored: a reincarnation would gain");
    }
    if (progress) {
        // The stretch is measured before lastProgress_ is overwritten.
        longestQuiet_ = std::max(longestQuiet_, seconds - lastProgress_);
        lastProgress_ = seconds;
    }
    // The stall continues after a request, so without this wait a new one would go out every
    // second. Requested at 1000 with no change in the count, it can be repeated from 1060.
    const bool waiting = reincarnatingSince_ >= 0 && seconds - reincarnatingSince_ < kReincarnationWait;
    // Purchases keep the player busy, not moving: only new areas count against a stall.
    if (!waiting && Spender::ReincarnationPays(seconds - lastNewArea_)) {
        // Written before the event is raised, so the amounts are those from before the
        // reincarnation.
        Note(seconds, "reincarnate: " + p.SoulStorage.ToString() + " stored souls join " + p.Soul.ToString());
        ++reincarnations_;
        reincarnatingSince_ = seconds;
        Core::EventSystem::Events::OnReincarnationStart.Invoke();
    }
}

std::string SpendingPlay::Report() const {
    std::vector<Tools::PlayEvent> all = session_.Timeline();
    all.insert(all.end(), notes_.begin(), notes_.end());
    // Stable, so at equal times the session's events stay ahead of the notes.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    std::string out;
    char line[256];
    for (const Tools::PlayEvent& e : all) {
        std::snprintf(line, sizeof line, "%8.2f min  %s\n", e.seconds / 60, e.what.c_str());
        out += line;
    }
    const std::string session = session_.Report();
    // The session's own summary is its last line.
    const auto last = session.rfind('\n', session.size() >= 2 ? session.size() - 2 : 0);
    out += last == std::string::npos ? session : session.substr(last + 1);
    std::snprintf(line, sizeof line,
                  "purchases %zu, first boss %s, first souls %s, longest quiet stretch %.2f min, "
                  "reincarnations %d\n",
                  purchases_.size(), Tools::GameMinutes(FirstBossSeconds()).c_str(),
                  Tools::GameMinutes(firstSouls_).c_str(), LongestQuietSeconds() / 60, reincarnations_);
    out += line;
    return out;
}

}  // namespace spender
