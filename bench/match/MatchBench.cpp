// Eight-ball decisions on one core, over positions from real frames (hard against easy, from
// their breaks to the end):
//   - a strength bot choosing its shot, each decision timed alone: median and 95th percentile
//     (goal: under a second);
//   - the referee judging a shot from its events (goal: under 0.1 ms, goal_ns beside its time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "core/model/PoolConfig.h"
#include "core/pool/PoolPreview.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "match/bot/StrengthBot.h"
#include "match/frame/Frame.h"
#include "match/rules/Referee.h"
#include "match/shot/ShotPlay.h"
#include "match/table/EightBallRack.h"

using namespace banked;
using namespace banked::match;

namespace {

// Plays a few seeded bot-against-bot frames once, keeps what happened, and uses it as input for
// two benchmarks. Frames() builds that shared data on first use, outside either timed loop. The
// bot benchmark rebuilds a frame from each stored position and times only the choice of shot. The
// referee benchmark replays the recorded rulings to recover the state before each shot, then times
// only the judging. If the rack cannot be built, both lists stay empty and both benchmarks skip
// with an error.
constexpr double kDecisionGoalSeconds = 1.0;
constexpr double kJudgeGoalSeconds = 1e-4;
constexpr int kFrames = 8;
// Bounds a frame that does not finish, so the set-up plays at most 8 x 200 = 1600 shots.
constexpr int kMaxShots = 200;

struct Position {
    MatchState state;
    core::BallInfoList balls;
};

struct Played {
    std::shared_ptr<core::PoolInfo> rack;
    std::vector<Position> positions;  // before every shot but the breaks
    std::vector<ShotRecord> shots;    // every shot, with its events
};

const Played& Frames() {
    static const Played played = [] {
        Played p;
        engine::Resources::Instance().SetRoot(BANKED_RESOURCES);
        auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
        p.rack = table ? RackEightBall(*table) : nullptr;
        if (!p.rack) return p;
        core::PoolPreview preview;
        preview.Initialize(p.rack);
        for (int f = 0; f < kFrames; ++f) {
            // Each bot gets its own fixed seed: 1 and 2 in frame 0, up to 15 and 16 in frame 7.
            StrengthBot bots[2] = {StrengthBot(BotStrength::Hard, 2u * f + 1),
                                   StrengthBot(BotStrength::Easy, 2u * f + 2)};
            Frame frame(p.rack, f % 2, "bench");
            for (int s = 0; s < kMaxShots && !frame.Over(); ++s) {
                // Must come before Shoot, so that the stored position is the one the bot chose
                // from.
                if (!frame.State().isBreak) p.positions.push_back({frame.State(), CopyBalls(frame.Balls())});
                // A refused shot ends only this frame; the shots it has already recorded are still
                // collected below.
                if (!frame.Shoot(preview, bots[frame.State().shooter].Choose(frame, preview))) break;
            }
            for (const auto& shot : frame.Record().shots) p.shots.push_back(shot);
        }
        preview.Destory();
        return p;
    }();
    return played;
}

// Takes the sorted sample at index share x size: for 400 samples, 0.95 gives index 380. The clamp
// keeps a share of 1 inside the vector.
double Percentile(std::vector<double> v, double share) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(share * static_cast<double>(v.size())))];
}

void BM_BotDecision(benchmark::State& st) {
    const auto strength = static_cast<BotStrength>(st.range(0));
    const Played& p = Frames();
    if (p.positions.empty()) {
        st.SkipWithError("no positions: the standard table cannot be read");
        return;
    }
    core::PoolPreview preview;
    preview.Initialize(p.rack);
    StrengthBot bot(strength, 9);
    std::vector<double> seconds;
    std::size_t next = 0;
    for (auto _ : st) {
        // Positions are taken in turn and wrap round when there are fewer of them than iterations.
        const Position& at = p.positions[next++ % p.positions.size()];
        // Built before the clock starts, so setting up the frame is not counted as decision time.
        Frame frame(p.rack, at.state, at.balls, "bench");
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bot.Choose(frame, preview));
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds.push_back(took);
        st.SetIterationTime(took);
    }
    preview.Destory();
    const double median = Percentile(seconds, 0.5), p95 = Percentile(seconds, 0.95);
    st.counters["median_ms"] = median * 1e3;
    st.counters["p95_ms"] = p95 * 1e3;
    st.counters["positions"] = static_cast<double>(p.positions.size());
    // The verdict goes by the 95th percentile, not the median, so a slow tail misses the goal even
    // when the typical decision is quick.
    std::printf("bot decision (%s): median %.2f ms, p95 %.2f ms, goal under %.0f ms: %s\n",
                strength == BotStrength::Hard     ? "hard"
                : strength == BotStrength::Medium ? "medium"
                                                  : "easy",
                median * 1e3, p95 * 1e3, kDecisionGoalSeconds * 1e3,
                p95 < kDecisionGoalSeconds ? "met" : "MISSED");
}
// Manual time makes the library report the durations passed to SetIterationTime. The fixed count
// gives the percentiles 400 samples for each strength.
BENCHMARK(BM_BotDecision)
    ->Arg(static_cast<int>(BotStrength::Easy))
    ->Arg(static_cast<int>(BotStrength::Hard))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);

void BM_RefereeJudge(benchmark::State& st) {
    const Played& p = Frames();
    if (p.shots.empty()) {
        st.SkipWithError("no shots: the standard table cannot be read");
        return;
    }
    // The state each shot was judged in, rebuilt from the rulings before it in its frame.
    std::vector<std::pair<TableBefore, MatchState>> inputs;
    MatchState state;
    for (const auto& shot : p.shots) {
        // The shots of all frames lie in one list. A break shot while the carried state is past
        // its break marks the next frame, so the state starts afresh.
        if (shot.decision.breakShot && !state.isBreak) state = MatchState{};
        // Shooter and called pocket come from the record of the shot itself, and must be set
        // before the state is stored as its input.
        state.shooter = shot.shooter;
        state.calledPocket = shot.calledPocket;
        inputs.push_back({TableOf(shot.ballInfos), state});
        state = NextState(state, shot.decision);
    }
    std::size_t i = 0;
    for (auto _ : st) {
        // One index serves both lists, since inputs holds exactly one entry per shot in the same
        // order.
        const std::size_t k = i++ % p.shots.size();
        benchmark::DoNotOptimize(Judge(inputs[k].first, p.shots[k].events, inputs[k].second));
    }
    // 1e-4 s becomes 100000 ns, the unit the benchmark's own time is shown in by default.
    st.counters["goal_ns"] = kJudgeGoalSeconds * 1e9;
}
BENCHMARK(BM_RefereeJudge);

}  // namespace

int main(int argc, char** argv) {
    // Set before the benchmarks run, because the frames are played inside the first one that asks
    // for them.
    SetLogLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
