#pragma once
// A hint for the player: one shot that wins the round being played, from the table as it
// stands. When the table is exactly as the level's recording has it at this round, the
// recorded shot is the hint; otherwise the search judges shots with the real rules, the most
// likely first (the ghost-ball pots, then banks, kicks and combinations, each fanned out a
// little, middle forces and no spin first, then the whole circle of aims), and keeps the
// winning shot whose neighbours win too, so that a finger that lands a little off the power
// bar's mark still wins. It stops at its time budget and may be cancelled from another thread.
//
// Runs on any thread: it reads only what it is given and builds its own rules engine.
#include <atomic>
#include <memory>
#include <string>

#include "core/model/HitInfo.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/model/RulerInfo_G.h"

namespace banked::levels {

struct HintOptions {
    double budgetSeconds = 0.9;  // the search gives up after this long, on one core
    int winnersCompared = 6;     // winning shots whose neighbourhoods are compared
};

struct HintResult {
    bool found = false;
    core::HitInfo hitInfo;
    bool recorded = false;   // the level's recorded shot for this round
    bool winsLevel = false;  // the shot wins the level, not only the round
    bool cancelled = false;
    bool outOfTime = false;
    long long shotsTried = 0;
    double seconds = 0.0;
};

// A copy of the judged state that shares nothing with the one given (safe to hand to a thread).
RulerInfo_G DetachedCopy(const RulerInfo_G& info);

// Searches a winning shot for the round `live` is at, on `level` (the level as loaded; kept,
// not changed). `cancel`, when given, ends the search early (no shot found).
HintResult FindHint(std::shared_ptr<const PVEPoolInfo> level, const RulerInfo_G& live,
                    const std::atomic<bool>* cancel = nullptr, HintOptions options = {});

}  // namespace banked::levels
