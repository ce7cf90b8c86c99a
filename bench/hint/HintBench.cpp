// The hint's search on the live table of every shipped level, on one core, against its goal of
// one second. Two tables a level: the opening table as the player meets it (the recorded shot is
// the hint once the rules confirm it), and the same table searched from scratch, as for a table
// the recording does not know (the level's recording hidden from the search). The summary
// prints the median and the worst of each beside the goal, and the levels where the search found
// no winning shot in its budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "levels/rules/RulerMgr_G.h"
#include "levels/solve/HintSearch.h"

using namespace banked;
using namespace banked::levels;

namespace {

constexpr double kGoalSeconds = 1.0;

std::vector<std::string> ShippedLevels() {
    namespace fs = std::filesystem;
    std::vector<std::string> ids;
    for (const auto& e : fs::directory_iterator(fs::path(BANKED_RESOURCES) / "Configs/PVEPooInfos"))
        ids.push_back(e.path().stem().string().substr(9));
    std::sort(ids.begin(), ids.end());
    return ids;
}

struct Opening {
    std::shared_ptr<const PVEPoolInfo> level;
    std::shared_ptr<const PVEPoolInfo> unrecorded;  // the same level without its recording
    RulerInfo_G live;
};

// Each level's table at round `round` (from 1), reached by its recorded shots; levels with
// fewer recorded rounds are left out.
std::vector<Opening> Openings(int round = 1) {
    std::vector<Opening> all;
    for (const auto& id : ShippedLevels()) {
        auto level = PVEPoolInfo::Load(id);
        if (!level || static_cast<int>(level->roundInfos.size()) < round) continue;
        RulerMgr_G rules;
        if (!rules.Initialize(std::shared_ptr<const PVEPoolInfo>(level))) continue;
        for (int r = 1; r < round; ++r)
            rules.RoundHit(level->roundInfos[static_cast<std::size_t>(r - 1)].hitInfo);
        Opening o;
        o.level = level;
        auto bare = std::make_shared<PVEPoolInfo>(*level);
        bare->roundInfos.clear();
        o.unrecorded = bare;
        o.live = DetachedCopy(rules.info);
        rules.Clear();
        all.push_back(std::move(o));
    }
    return all;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_HintAtTheOpening(benchmark::State& state) {
    static const auto openings = Openings();
    std::size_t i = 0;
    for (auto _ : state) {
        const Opening& o = openings[i++ % openings.size()];
        benchmark::DoNotOptimize(FindHint(o.level, o.live));
    }
}
BENCHMARK(BM_HintAtTheOpening)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    SetLogLevel(LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const auto openings = Openings();
    std::vector<double> recorded, searched;
    std::vector<std::string> missed;
    std::string worstLevel;
    double worst = 0;
    for (const auto& o : openings) {
        recorded.push_back(FindHint(o.level, o.live).seconds);
        const HintResult r = FindHint(o.unrecorded, o.live);
        searched.push_back(r.seconds);
        if (!r.found) missed.push_back(o.level->id);
        if (r.seconds > worst) {
            worst = r.seconds;
            worstLevel = o.level->id;
        }
    }
    std::printf("\nhint on %zu shipped levels, one core (goal %.1f s)\n", openings.size(), kGoalSeconds);
    std::printf("  opening table, recording confirmed: median %.4f s, worst %.4f s\n", Median(recorded),
                recorded.empty() ? 0.0 : *std::max_element(recorded.begin(), recorded.end()));
    std::printf("  opening table, searched:            median %.4f s, worst %.4f s (%s)  %s\n",
                Median(searched), worst, worstLevel.c_str(),
                worst < kGoalSeconds ? "within goal" : "OVER GOAL");
    std::printf("  searched without a winning shot found: %zu", missed.size());
    for (const auto& id : missed) std::printf(" %s", id.c_str());
    std::printf("\n");

    // The second round of every multi-shot level, after its recorded first shot, searched.
    std::vector<double> second;
    std::size_t secondMissed = 0;
    for (const auto& o : Openings(2)) {
        const HintResult r = FindHint(o.unrecorded, o.live);
        second.push_back(r.seconds);
        secondMissed += !r.found;
    }
    std::printf(
        "  round 2 of %zu multi-shot levels, searched: median %.4f s, worst %.4f s, none found on %zu\n",
        second.size(), Median(second), second.empty() ? 0.0 : *std::max_element(second.begin(), second.end()),
        secondMissed);
    return 0;
}
