#pragma once
// The designer's look at shipped levels against what their names promise: round 1's grid
// shares by shape and cue tip against the kind's demand, and each recorded round's window
// for a human hand. Re-recording gives a level a solution whose every window is whole, and
// stages it under its own id so assembling replaces the shipped file.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "levels/model/PVEPoolInfo.h"
#include "levels/solve/LevelSolver.h"
#include "tools/levelgen/GridShares.h"

namespace banked::levelgen {

struct LevelAudit {
    std::string id, shotKind;
    GridShares firstRound;
    std::optional<std::string> unmet;  // why round 1 does not teach the named kind
    std::vector<bool> windows;         // per recorded round: the whole window wins
    // Per round after the first: the least grid share of that round left by a corner of the
    // window before it, as a share of the recorded path's (a sample of the grid).
    std::vector<double> nextRoundKept;
    bool Passes() const;
};

// The ball round 1 names: its first pocket target other than the cue ball; -1 when none.
int NamedBall(const levels::PVEPoolInfo& level);

// The ids are read from the resources root.
std::optional<LevelAudit> AuditLevel(const levels::LevelSolver& solver, const std::string& id);
std::string AuditLine(const LevelAudit& audit);

// Stages `id` re-recorded with a whole window every round (and round 1 on the cue tip its kind
// asks for), its shares measured again; false, with the reason, when no such solution is found.
bool StageReRecorded(const levels::LevelSolver& solver, const std::string& id,
                     const std::filesystem::path& staging, std::string& why);

}  // namespace banked::levelgen
