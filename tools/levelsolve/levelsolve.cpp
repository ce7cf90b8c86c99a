// levelsolve: finds the recorded solution of a level and measures how hard it is. Rounds are
// searched in sequence with the real rules (aims all round and around the pot, bank, kick and
// combination aims; forces; follow, draw and side), on the cores given; no shot that pots the
// cue ball or has a ball put back is recorded, and every aim is one a tap gives, so the player
// can play the recording by touch. Each recorded round is then played against the
// fixed difficulty grid. With --write the solution and the measured shares are stored in the
// level file. Prints the shots tried per second, overall and per core; over several levels a
// progress line shows on a terminal.
//
//   levelsolve [--resources DIR] [--write] [--threads N] LEVEL_ID...
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "levels/model/LevelFile.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/solve/LevelSolver.h"
#include "levels/solve/ShotGrid.h"
#include "tools/common/Progress.h"
#include "tools/common/ToolCommandLine.h"

using namespace banked;
using namespace banked::levels;

namespace {

// Prints the level's result and, with `write`, stores it. False when it is unsolved or cannot be stored.
bool Record(const std::string& id, const SolveResult& result, bool write) {
    if (!result.solved) {
        std::printf("%s: unsolved (%s)\n", id.c_str(), result.failure.c_str());
        return false;
    }
    std::string shares;
    for (double s : result.roundWinShares) shares += (shares.empty() ? "" : " x ") + std::to_string(s);
    std::printf("%s: solved in %zu round(s); grid share %s = %.6f, difficulty %.2f\n", id.c_str(),
                result.rounds.size(), shares.c_str(), result.winShare, DifficultyOf(result.winShare));
    if (!write) return true;
    auto level = PVEPoolInfo::Load(id);
    if (!level) return false;
    level->roundInfos = result.rounds;
    level->roundWinShares = result.roundWinShares;
    level->winShare = result.winShare;
    if (!WriteLevelFile(id, *level)) {
        std::printf("%s: the solution could not be written\n", id.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    SetLogLevel(LogLevel::Error);
    SolveOptions options;
    bool write = false;
    std::string resources;
    std::vector<std::string> ids;
    tools::ToolCommandLine cli("levelsolve",
                               "Finds the recorded solution of levels and measures how hard they are.");
    cli.AddResources(resources);
    cli.App().add_flag("--write", write, "Store the solution and the measured shares in the level file");
    cli.AddThreads(options.threads);
    cli.App().add_option("LEVEL_ID", ids, "Ids of the levels to solve")->required();
    if (auto status = cli.Parse(argc, argv)) return *status;
    if (!resources.empty()) engine::Resources::Instance().SetRoot(resources);
    LevelSolver solver(options);
    int unsolved = 0;
    long long shots = 0;
    double seconds = 0;
    tools::Progress progress("levelsolve", ids.size());
    for (const auto& id : ids) {
        SolveResult result = solver.Solve(id);
        shots += result.shotsTried;
        seconds += result.seconds;
        progress.Clear();
        if (!Record(id, result, write)) ++unsolved;
        std::fflush(stdout);
        progress.Advance();
    }
    progress.Clear();
    if (seconds > 0) {
        std::printf("%lld shots in %.1f s: %.0f shots/s, %.0f shots/s per core (%d threads)\n", shots,
                    seconds, shots / seconds, shots / seconds / solver.Threads(), solver.Threads());
    }
    return unsolved ? 1 : 0;
}
