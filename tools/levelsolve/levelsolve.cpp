// levelsolve: finds the recorded solution of a level. For each round it searches aims (a
// full turn, and fine steps around the ghost-ball aim at every target ball and pocket), forces
// and spins in the preview world with the real rules, on every core, and keeps the best shot.
// It prints how many round-1 shots win outright (fewer is harder) and, with --write, stores
// the solution in the level file.
//
//   levelsolve [--resources DIR] [--write] [--threads N] LEVEL_ID...
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/solve/LevelSolver.h"

using namespace banked;
using namespace banked::levels;

namespace {

bool WriteSolution(const std::string& id, const SolveResult& solved) {
    auto level = PVEPoolInfo::Load(id);
    if (!level) return false;
    level->roundInfos = solved.rounds;
    auto path = engine::Resources::Instance().Resolve(PVEPoolInfo::RESOURCE_PREFIX + id);
    if (!path) return false;
    std::string text = ToJsonText(*level);
    std::string pretty = Json::parse(text).dump(1);
    std::string temporary = path->string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << pretty << "\n";
        if (!out) return false;
    }
    return std::rename(temporary.c_str(), path->c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    SetLogLevel(LogLevel::Error);
    SolveOptions options;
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
    for (const auto& id : ids) {
        SolveResult result = solver.Solve(id);
        if (!result.solved) {
            ++unsolved;
            std::printf("%s: unsolved (%s)\n", id.c_str(), result.failure.c_str());
            continue;
        }
        std::printf("%s: solved in %zu round(s); round 1: %d winning, %d progressing of %d shots\n", id.c_str(),
                    result.rounds.size(), result.firstRoundWinning, result.firstRoundProgress,
                    result.candidatesPerRound);
        if (write && !WriteSolution(id, result)) {
            std::printf("%s: the solution could not be written\n", id.c_str());
            ++unsolved;
        }
    }
    return unsolved ? 1 : 0;
}
