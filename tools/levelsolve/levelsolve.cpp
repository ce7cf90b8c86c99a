// levelsolve: finds the recorded solution of a level and measures how hard it is. Rounds are
// searched in sequence with the real rules (aims all round and around the pot, bank, kick and
// combination aims; forces; follow, draw and side), on the cores given; no shot that pots the
// cue ball or has a ball put back is recorded. Each recorded round is then played against the
// fixed difficulty grid. With --write the solution and the measured shares are stored in the
// level file. Prints the shots tried per second, overall and per core.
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

using namespace banked;
using namespace banked::levels;

int main(int argc, char** argv) {
    SetLogLevel(LogLevel::Error);
    SolveOptions options;
    options.threads = 8;
    bool write = false;
    std::vector<std::string> ids;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--resources" && i + 1 < argc) {
            engine::Resources::Instance().SetRoot(argv[++i]);
        } else if (arg == "--threads" && i + 1 < argc) {
            options.threads = std::stoi(argv[++i]);
        } else if (arg == "--write") {
            write = true;
        } else {
            ids.push_back(arg);
        }
    }
    if (ids.empty()) {
        std::fprintf(stderr, "usage: levelsolve [--resources DIR] [--write] [--threads N] LEVEL_ID...\n");
        return 2;
    }
    LevelSolver solver(options);
    int unsolved = 0;
    long long shots = 0;
    double seconds = 0;
    for (const auto& id : ids) {
        SolveResult result = solver.Solve(id);
        shots += result.shotsTried;
        seconds += result.seconds;
        if (!result.solved) {
            ++unsolved;
            std::printf("%s: unsolved (%s)\n", id.c_str(), result.failure.c_str());
            continue;
        }
        std::string shares;
        for (double s : result.roundWinShares) shares += (shares.empty() ? "" : " x ") + std::to_string(s);
        std::printf("%s: solved in %zu round(s); grid share %s = %.6f, difficulty %.2f\n", id.c_str(),
                    result.rounds.size(), shares.c_str(), result.winShare, DifficultyOf(result.winShare));
        if (!write) continue;
        auto level = PVEPoolInfo::Load(id);
        if (!level) {
            ++unsolved;
            continue;
        }
        level->roundInfos = result.rounds;
        level->roundWinShares = result.roundWinShares;
        level->winShare = result.winShare;
        if (!WriteLevelFile(id, *level)) {
            std::printf("%s: the solution could not be written\n", id.c_str());
            ++unsolved;
        }
    }
    if (seconds > 0) {
        std::printf("%lld shots in %.1f s: %.0f shots/s, %.0f shots/s per core (%d threads)\n", shots,
                    seconds, shots / seconds, shots / seconds / solver.Threads(), solver.Threads());
    }
    return unsolved ? 1 : 0;
}
