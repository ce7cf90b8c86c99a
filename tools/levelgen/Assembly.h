#pragma once
// Assembly: staged drafts join the shipped set. Assembling only adds and replaces what it is
// given and removes only what it is told to; every other level file is left as it is, and so
// is its place in the progress tables.
//
// - A draft without an id is a new level. Its tier (quality) is its third of its type's levels
//   by the difficulty the solver measured, easiest first; its id is the type's letter, the
//   tier and the next free number of the type ("P2_36"); it joins that tier's pool.
// - A draft whose id names a shipped level replaces that level's file and keeps its id, its
//   tier and its pools. Assembly writes the new id into each added draft's file, so assembling
//   the same staging again replaces those levels instead of adding them twice.
// - A level goes only when asked for (`remove`); a removal that would leave a level number
//   with an empty pool is refused.
// - The level numbers stay as they are, unless `levelNumbers` asks to lay them out again (or
//   there are no tables yet); laid out again, they still draw from every pool they drew from,
//   so no level that was played becomes unreachable.
//
// Nothing is written by planning; applying writes each file whole (a temporary file renamed
// over it) in an order that keeps the set consistent at every step: new and replaced levels
// first, then the tables, then the removed levels' files.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEPoolInfo.h"
#include "tools/levelgen/Staging.h"

namespace banked::levelgen {

struct AssemblyRequest {
    std::vector<StagedDraft> drafts;
    std::vector<std::string> remove;  // ids of shipped levels to take out
    std::optional<int> levelNumbers;  // lay the level numbers out again over this many
};

struct AssemblyPlan {
    struct Added {
        std::filesystem::path draft;
        std::string id;
    };
    std::vector<levels::PVEPoolInfo> written;  // added and replaced levels, ids set
    std::vector<Added> added;                  // the drafts that become new levels
    std::vector<std::string> removed;
    levels::PVEConfig_G tables;
    bool tablesChanged = false;
    std::vector<std::string> changes;   // one line per change, for the designer to read
    std::vector<std::string> warnings;  // what the designer should look at; nothing refused

    bool Empty() const { return written.empty() && removed.empty() && !tablesChanged; }
};

// How many level numbers a fresh set of tables gets.
inline constexpr int kDefaultLevelNumbers = 60;

// What assembling would change under the resources root; nothing, with the reason, when the
// request cannot be assembled soundly (then nothing may be written).
std::optional<AssemblyPlan> PlanAssembly(const std::filesystem::path& root, const AssemblyRequest& request,
                                         std::string& refusal);

// Writes the plan. False, with the reason, when a file cannot be written; the set is then
// still consistent (the tables name only levels that exist).
bool ApplyAssembly(const std::filesystem::path& root, const AssemblyPlan& plan, std::string& failure);

// Writes into each added draft's file the id of the level it became.
bool RecordAssembledIds(const AssemblyPlan& plan, std::string& failure);

}  // namespace banked::levelgen
