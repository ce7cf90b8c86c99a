/*
 * Measures whether a level's recorded solution is what its shot kind promises and leaves the
 * player enough room, and can record a better solution into staging. The audit loads a level,
 * measures its first round over the shot grid, then follows the recorded shots round by round; its
 * result can be judged pass or fail or printed as one line. Re-recording searches for a roomier
 * path, replays it through the rules to capture the ball positions, and measures the win shares
 * anew.
 */
#include "tools/levelgen/Audit.h"

#include <algorithm>
#include <cstdio>

#include "core/model/PoolDefine.h"
#include "engine/data/JsonMapping.h"
#include "levels/model/LevelFile.h"
#include "levels/rules/RulerMgr_G.h"
#include "tools/levelgen/HandWindow.h"
#include "tools/levelgen/KindDemand.h"

namespace banked::levelgen {

// Every window must hold and every kept share must reach kNextRoundKept, with the exact limit
// still passing. Empty lists raise no objection, so a one-round level is not failed for having no
// next round.
bool LevelAudit::Passes() const {
    if (unmet) return false;
    for (bool w : windows) {
        if (!w) return false;
    }
    for (double kept : nextRoundKept) {
        if (kept < kNextRoundKept) return false;
    }
    return true;
}

// Gives the first ball that must be potted and is named for round 1 or with round count -1. Ball 0
// is passed over, and -1 means that no ball is named.
int NamedBall(const levels::PVEPoolInfo& level) {
    for (const auto& t : level.targetInfos) {
        if (t->targetType() == levels::PVETargetType::InHole && t->ballIdx != 0 &&
            (t->roundCount == 1 || t->roundCount == -1)) {
            return t->ballIdx;
        }
    }
    return -1;
}

namespace {

std::vector<core::HitInfo> Recorded(const levels::PVEPoolInfo& level) {
    std::vector<core::HitInfo> shots;
    for (const auto& r : level.roundInfos) shots.push_back(r.hitInfo);
    return shots;
}

}  // namespace

std::optional<LevelAudit> AuditLevel(const levels::LevelSolver& solver, const std::string& id) {
    auto level = levels::PVEPoolInfo::Load(id);
    if (!level) return std::nullopt;
    LevelAudit audit{id, level->shotKind, {}, {}, {}};
    const auto shots = Recorded(*level);
    const auto demand = DemandOf(level->shotKind);
    audit.firstRound = MeasureGridShares(solver, id, {}, NamedBall(*level), shots.size() <= 1);
    audit.unmet = UnmetDemand(demand, audit.firstRound);
    // Runs after the grid check and overrides its reason, so a wrong spin on the recorded shot is
    // what gets reported when both fail. Measuring goes on either way, so the audit line is
    // complete.
    if (!shots.empty() && !TipFits(demand, shots[0]))
        audit.unmet = "the recorded shot is not played with the spin named";
    std::vector<core::HitInfo> played;
    for (std::size_t r = 0; r < shots.size(); ++r) {
        audit.windows.push_back(WindowHolds(solver, id, played, shots[r], r + 1 == shots.size()));
        // Each round but the last is also measured for what it leaves to the next, and the final
        // flag tells whether that next round is the last. Three shots give three windows and two
        // kept shares.
        if (r + 1 < shots.size())
            audit.nextRoundKept.push_back(NextRoundKept(solver, id, played, shots[r], r + 2 == shots.size()));
        played.push_back(shots[r]);
    }
    return audit;
}

std::string AuditLine(const LevelAudit& a) {
    std::string line = a.id + " " + a.shotKind + ": " + std::to_string(a.firstRound.wins) + " grid wins";
    char part[64];
    for (const auto& [name, n] : a.firstRound.shapes) {
        // The divisor is at least 1, so a level without grid wins prints percentages instead of
        // dividing by zero.
        std::snprintf(part, sizeof part, " %s %.0f%%", name.c_str(),
                      100.0 * n / std::max(1, a.firstRound.wins));
        line += part;
    }
    // The labels are matched to the tips array by position, so their order has to follow it.
    const char* tips[] = {"centre", "follow", "draw", "left", "right"};
    line += " |";
    for (std::size_t t = 0; t < 5; ++t) {
        std::snprintf(part, sizeof part, " %s %.0f%%", tips[t],
                      100.0 * a.firstRound.tips[t] / std::max(1, a.firstRound.wins));
        line += part;
    }
    line += " | windows";
    for (bool w : a.windows) line += w ? " ok" : " TOO-SMALL";
    if (!a.nextRoundKept.empty()) line += " | next round kept";
    for (double kept : a.nextRoundKept) {
        std::snprintf(part, sizeof part, " %.0f%%%s", 100 * kept, kept < kNextRoundKept ? " TOO-LITTLE" : "");
        line += part;
    }
    if (a.unmet) line += " | FAILS: " + *a.unmet;
    return line;
}

// Writes only into the staging folder, under the level's own id, so assembling the file later
// replaces the shipped level. On failure it returns false with the reason in why.
bool StageReRecorded(const levels::LevelSolver& solver, const std::string& id,
                     const std::filesystem::path& staging, std::string& why) {
    auto level = levels::PVEPoolInfo::Load(id);
    if (!level) {
        why = "does not load";
        return false;
    }
    const auto demand = DemandOf(level->shotKind);
    const auto recorded = Recorded(*level);
    // A level with a shot to spare may use it where a recorded shot has no room.
    const int rounds = std::max(static_cast<int>(recorded.size()), level->totalRoundCount);
    // A gentle first lesson stays gentle: at half power at most.
    const bool gentle = (level->shotKind == "StraightPot" || level->shotKind == "ThickCut") &&
                        !recorded.empty() && recorded.front().force <= core::PoolDefine::MAXPOWER / 2;
    auto fits = [&demand, gentle](const core::HitInfo& shot) {
        return TipFits(demand, shot) && (!gentle || shot.force <= core::PoolDefine::MAXPOWER / 2);
    };
    auto path = RobustPath(solver, id, recorded, fits, rounds);
    if (!path) {
        why = "no solution with a whole window in every round";
        return false;
    }
    levels::RulerMgr_G rules;
    if (!rules.Initialize(id)) {
        why = "does not load";
        return false;
    }
    level->roundInfos.clear();
    for (const auto& shot : *path) {
        levels::PVERoundInfo record;
        // The round number and starting positions are copied before RoundHit, which plays the shot
        // and moves the rules on. The finishing positions can only be read after it.
        record.roundCount = rules.info.roundCount;
        for (const auto& b : rules.info.roundInfo.ballInfos) record.startBallInfos.push_back(b->CloneInfo());
        record.hitInfo = shot;
        rules.RoundHit(shot);
        for (const auto& b : rules.resultInfo.ballInfos) record.finishBallInfos.push_back(b->CloneInfo());
        level->roundInfos.push_back(std::move(record));
    }
    rules.Clear();
    level->roundWinShares = solver.MeasureRounds(id, *path);
    // The level's win share is the product of its rounds' shares: 0.5 and 0.4 give 0.2.
    level->winShare = 1.0;
    for (double s : level->roundWinShares) level->winShare *= s;
    std::filesystem::create_directories(staging);
    if (!levels::WriteJsonFile(staging / (id + ".json"), ToJsonText(*level))) {
        why = "could not be staged";
        return false;
    }
    return true;
}

}  // namespace banked::levelgen
