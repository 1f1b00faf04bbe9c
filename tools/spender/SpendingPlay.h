#pragma once

#include <string>
#include <vector>

#include "PlaySession.h"
#include "Spender.h"

namespace spender {

// A new game played headless by a player who spends: the play session's battle, with the spending
// strategy every game second, a reincarnation whenever it pays, and the timeline of both.
class SpendingPlay {
public:
    explicit SpendingPlay(Tools::PlayOptions options);

    void Run(double seconds);

    // Game seconds until the stored souls first stood above 0: a reincarnation would gain.
    double FirstSoulsSeconds() const { return firstSouls_; }
    double FirstBossSeconds() const { return session_.FirstBossSeconds(); }
    // The longest stretch of game time without a new furthest area of the life or a purchase.
    double LongestQuietSeconds() const;
    int Reincarnations() const { return reincarnations_; }
    const std::vector<Tools::PlayEvent>& Purchases() const { return purchases_; }
    Tools::PlaySession& Session() { return session_; }

    // The session's timeline and the notable purchases in time order, then the session's summary.
    std::string Report() const;

private:
    void EverySecond(double seconds);
    void Note(double seconds, std::string what);

    Spender spender_;
    Tools::PlaySession session_;
    std::vector<Tools::PlayEvent> purchases_;
    std::vector<Tools::PlayEvent> notes_;
    int lifeBest_ = 0;
    int reincarnationCount_ = 0;
    int reincarnations_ = 0;
    double lastProgress_ = 0;
    double lastNewArea_ = 0;
    double longestQuiet_ = 0;
    double firstSouls_ = -1;
    double reincarnatingSince_ = -1;
};

}  // namespace spender
