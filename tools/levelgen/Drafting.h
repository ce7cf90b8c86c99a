#pragma once
// Drafting: a template's layout is proven by the solver, kept only when the recorded solution
// shows the kind the template was built for (the first pot's kind, the cue-tip height of a
// position shot, the number of shots), most of the grid's winning shots are that kind too,
// every recorded round wins over a window a human hand can hold and has a measurable share of
// the difficulty grid; it is dropped when it nearly repeats a level already kept or shipped.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "levels/solve/LevelSolver.h"
#include "tools/levelgen/Blueprint.h"

namespace banked::tools {
class Progress;
}

namespace banked::levelgen {

class Drafting {
  public:
    Drafting(int threads, std::filesystem::path staging);

    // Keeps proven drafts of the kind in the staging folder (made if missing) until it holds
    // `wanted` of them or `attempts` layouts have been tried, advancing `progress` once an
    // attempt. Returns how many it holds.
    int Fill(const struct KindPlan& plan, unsigned seed, int attempts, tools::Progress& progress);
    // The same, to `wanted` drafts instead of the plan's number.
    int Fill(const struct KindPlan& plan, int wanted, unsigned seed, int attempts, tools::Progress& progress);

  private:
    std::optional<std::string> Reject(const Blueprint& bp, const levels::SolveResult& solved) const;
    // Re-records the solution with room for a human hand in every round, and checks that the
    // grid's winning shots of round 1 are mostly the kind the level names.
    std::optional<std::string> Harden(const Blueprint& bp, levels::SolveResult& solved) const;
    // The demand of the level's kind judged on a sample of the grid, before any solving.
    std::optional<std::string> QuickDemandCheck(const Blueprint& bp) const;
    bool NearlyRepeats(const levels::PVEPoolInfo& level) const;
    std::vector<levels::PVEPoolInfo> StagedOf(const std::string& kind) const;

    levels::LevelSolver search_;
    levels::LevelSolver measure_;
    std::filesystem::path staging_;
    std::vector<levels::PVEPoolInfo> shipped_;
};

}  // namespace banked::levelgen
