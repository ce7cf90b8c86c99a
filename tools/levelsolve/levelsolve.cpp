// levelsolve: finds the recorded solution of a level and measures how hard it is. Rounds are
// searched in sequence with the real rules (aims all round and around the pot, bank, kick and
// combination aims; forces; follow, draw and side), on the cores given; no shot that pots the
// cue ball or has a ball put back is recorded, and every aim is one a tap gives, so the player
// can play the recording by touch. Each recorded round is then measured on the
// fixed difficulty grid: the share that wins it, the kinds and spins of those winning shots,
// the window around the recorded shot that still wins, and the next round's share from the
// window's corners. With --write the solution and the measures are stored in the level file.
// --measure keeps the recorded solutions and measures them alone; --verify measures them and
// compares with what the level files store, so a stale measure fails. Prints the shots tried
// per second, overall and per core; over several levels a progress line shows on a terminal.
//
//   levelsolve [--resources DIR] [--write] [--measure | --verify] [--threads N]
//              [--all] [--sample N [--seed S]] [LEVEL_ID...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "levels/model/LevelFile.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/solve/LevelSolver.h"
#include "levels/solve/RoundMeasurer.h"
#include "levels/solve/ShotGrid.h"
#include "tools/common/Progress.h"
#include "tools/common/ToolCommandLine.h"

using namespace banked;
using namespace banked::levels;

namespace {

std::string Shares(const std::vector<PVERoundMeasure>& measures) {
    std::string text;
    for (const auto& m : measures) text += (text.empty() ? "" : " x ") + std::to_string(m.winShare);
    return text;
}

// The largest share of a map, as "Name 62%".
std::string Leading(const std::map<std::string, double>& shares) {
    auto best = std::max_element(shares.begin(), shares.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    if (best == shares.end()) return "-";
    return best->first + " " + std::to_string(static_cast<int>(best->second * 100 + 0.5)) + "%";
}

void PrintMeasures(const std::string& id, const std::vector<PVERoundMeasure>& measures) {
    for (std::size_t r = 0; r < measures.size(); ++r) {
        const auto& m = measures[r];
        std::printf("  %s round %zu: share %.6f, kind %s, spin %s, window +-%.2f deg +-%.0f%%%s", id.c_str(),
                    r + 1, m.winShare, Leading(m.kindShares).c_str(), Leading(m.spinShares).c_str(),
                    m.aimWindowDegrees, m.forceWindowPercent, m.windowHolds ? "" : " (does not hold)");
        if (m.nextRoundShare >= 0) std::printf(", next round from the window %.6f", m.nextRoundShare);
        std::printf("\n");
    }
}

void Store(PVEPoolInfo& level, const std::vector<PVERoundMeasure>& measures) {
    level.roundMeasures = measures;
    level.roundWinShares.clear();
    level.winShare = 1.0;
    for (const auto& m : measures) {
        level.roundWinShares.push_back(m.winShare);
        level.winShare *= m.winShare;
    }
}

std::vector<core::HitInfo> RecordedHits(const PVEPoolInfo& level) {
    std::vector<core::HitInfo> hits;
    for (const auto& round : level.roundInfos) hits.push_back(round.hitInfo);
    return hits;
}

// Solves the level, prints the result and, with `write`, stores it. False when it is unsolved
// or cannot be stored.
bool SolveLevel(const LevelSolver& solver, const std::string& id, bool write, long long& shots,
                double& seconds) {
    SolveResult result = solver.Solve(id);
    shots += result.shotsTried;
    seconds += result.seconds;
    if (!result.solved) {
        std::printf("%s: unsolved (%s)\n", id.c_str(), result.failure.c_str());
        return false;
    }
    std::vector<core::HitInfo> hits;
    for (const auto& round : result.rounds) hits.push_back(round.hitInfo);
    auto started = std::chrono::steady_clock::now();
    auto measures = RoundMeasurer(solver).Measure(id, hits, &shots);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    PVEPoolInfo stored;
    Store(stored, measures);
    std::printf("%s: solved in %zu round(s); grid share %s = %.6f, difficulty %.2f\n", id.c_str(),
                result.rounds.size(), Shares(measures).c_str(), stored.winShare,
                DifficultyOf(stored.winShare));
    PrintMeasures(id, measures);
    if (!write) return true;
    auto level = PVEPoolInfo::Load(id);
    if (!level) return false;
    level->roundInfos = result.rounds;
    Store(*level, measures);
    if (!WriteLevelFile(id, *level)) {
        std::printf("%s: the solution could not be written\n", id.c_str());
        return false;
    }
    return true;
}

// Measures the level's recorded solution; with `verify` compares it with the stored measures,
// with `write` stores it. False when the level does not load, is stale or cannot be stored.
bool MeasureLevel(const LevelSolver& solver, const std::string& id, bool verify, bool write, long long& shots,
                  double& seconds) {
    auto level = PVEPoolInfo::Load(id);
    if (!level) {
        std::printf("%s: the level does not load\n", id.c_str());
        return false;
    }
    auto started = std::chrono::steady_clock::now();
    auto measures = RoundMeasurer(solver).Measure(id, RecordedHits(*level), &shots);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    seconds += took;
    PVEPoolInfo fresh;
    Store(fresh, measures);
    std::printf("%s: %zu round(s) measured in %.1f s; grid share %s = %.6f, difficulty %.2f\n", id.c_str(),
                measures.size(), took, Shares(measures).c_str(), fresh.winShare,
                DifficultyOf(fresh.winShare));
    PrintMeasures(id, measures);
    if (verify) {
        const bool same = ToJsonText(level->roundMeasures) == ToJsonText(fresh.roundMeasures) &&
                          level->roundWinShares == fresh.roundWinShares && level->winShare == fresh.winShare;
        if (!same) {
            std::printf(
                "STALE %s: the stored measures are not what its recorded solution measures now "
                "(re-run levelsolve --measure --write %s)\n",
                id.c_str(), id.c_str());
            return false;
        }
        std::printf("ok %s: the stored measures are current\n", id.c_str());
    }
    if (!write) return true;
    Store(*level, measures);
    if (!WriteLevelFile(id, *level)) {
        std::printf("%s: the measures could not be written\n", id.c_str());
        return false;
    }
    return true;
}

// Every level carries one measure per recorded round: cheap to see for the whole set before the
// grid is played again for a sample of it. Takes the levels that do not out of `ids`; how many.
int TakeOutUnmeasured(std::vector<std::string>& ids) {
    std::vector<std::string> measured;
    for (const auto& id : ids) {
        auto level = PVEPoolInfo::Load(id);
        if (level && !level->roundMeasures.empty() &&
            level->roundMeasures.size() == level->roundInfos.size()) {
            measured.push_back(id);
            continue;
        }
        std::printf("STALE %s: %s (re-run levelsolve --measure --write %s)\n", id.c_str(),
                    level ? "its measures are not those of its recorded rounds" : "the level does not load",
                    id.c_str());
    }
    const int unmeasured = static_cast<int>(ids.size() - measured.size());
    ids = std::move(measured);
    return unmeasured;
}

}  // namespace

int main(int argc, char** argv) {
    SetLogLevel(LogLevel::Error);
    SolveOptions options;
    options.measure = false;  // the rounds are measured once, with their kinds and windows, below
    bool write = false, measureOnly = false, verify = false, all = false;
    int sample = 0;
    unsigned seed = std::random_device{}();
    std::string resources;
    std::vector<std::string> ids;
    tools::ToolCommandLine cli("levelsolve",
                               "Finds the recorded solution of levels and measures how hard they are.");
    cli.AddResources(resources);
    cli.App().add_flag("--write", write, "Store the solution and the measures in the level file");
    auto* measureFlag =
        cli.App().add_flag("--measure", measureOnly, "Keep the recorded solutions and measure them alone");
    cli.App()
        .add_flag("--verify", verify,
                  "Measure the recorded solutions and fail where the stored measures differ")
        ->excludes(measureFlag);
    cli.App().add_flag("--all", all, "Every shipped level");
    cli.App()
        .add_option("--sample", sample, "Only this many of the levels, drawn at random (the ids are printed)")
        ->check(CLI::PositiveNumber);
    cli.App().add_option("--seed", seed, "Seed of the --sample draw (default: a new one each run)");
    cli.AddThreads(options.threads);
    cli.App().add_option("LEVEL_ID", ids, "Ids of the levels");
    if (auto status = cli.Parse(argc, argv)) return *status;
    if (verify && write) {
        std::fprintf(stderr, "--verify only compares: it cannot be given with --write\n");
        return tools::kExitUsage;
    }
    if (!resources.empty()) engine::Resources::Instance().SetRoot(resources);
    if (all) {
        auto shipped = ShippedLevelIds();
        ids.insert(ids.end(), shipped.begin(), shipped.end());
    }
    if (ids.empty()) {
        std::fprintf(stderr, "no levels: give LEVEL_ID... or --all\n");
        return tools::kExitUsage;
    }
    const std::size_t listed = ids.size();
    int failed = verify ? TakeOutUnmeasured(ids) : 0;
    if (sample > 0 && static_cast<std::size_t>(sample) < ids.size()) {
        std::mt19937 draw(seed);
        std::shuffle(ids.begin(), ids.end(), draw);
        ids.resize(static_cast<std::size_t>(sample));
        std::sort(ids.begin(), ids.end());
        std::string names;
        for (const auto& id : ids) names += " " + id;
        std::printf("sample of %d (seed %u):%s\n", sample, seed, names.c_str());
    }
    LevelSolver solver(options);
    long long shots = 0;
    double seconds = 0;
    tools::Progress progress("levelsolve", ids.size());
    for (const auto& id : ids) {
        progress.Clear();
        const bool ok = measureOnly || verify ? MeasureLevel(solver, id, verify, write, shots, seconds)
                                              : SolveLevel(solver, id, write, shots, seconds);
        failed += !ok;
        std::fflush(stdout);
        progress.Advance();
    }
    progress.Clear();
    if (seconds > 0) {
        std::printf("%zu level(s), %lld shots in %.1f s: %.0f shots/s, %.0f shots/s per core (%d threads)\n",
                    ids.size(), shots, seconds, shots / seconds, shots / seconds / solver.Threads(),
                    solver.Threads());
    }
    if (verify)
        std::printf("%zu level(s) listed, %zu measured again: %d stale\n", listed, ids.size(), failed);
    return failed ? 1 : 0;
}
