// Judging shots of a level with the real rules, beside the physics library's own play of the same
// shots, in the same run:
//   - one shot judged at the strike (the shot played to rest in the preview world, the rules'
//     verdict, the round taken back again) against the library placing the balls and playing
//     that shot to rest, contacts copied out, the balls read at rest;
//   - the solver's search of a level's first round, shot by shot on one thread and on eight,
//     against the library playing the same shots one after the other.
// The summary prints each ratio with its goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/model/PoolDefine.h"
#include "core/native/PoolPhysics.h"
#include "core/pool/PoolCoreWorld.h"
#include "engine/core/Log.h"
#include "levels/rules/RulerMgr_G.h"
#include "levels/solve/LevelSolver.h"

using namespace banked;
using namespace banked::levels;

namespace {

// Judging a shot may cost at most this many times the library's own play of it; so may the
// solver's time per shot; eight solver threads must try shots at least this many times as fast
// as one.
constexpr double kJudgeGoal = 1.3;
constexpr double kSolverGoal = 1.3;
constexpr double kThreadsGoal = 6.0;
constexpr int kManyThreads = 8;
// The level whose first round the solver's figures search.
constexpr const char* kSolvedLevel = "M1_01";

// A shipped level with a full-table shot: the sealed-pocket levels hold the most balls.
std::string BusiestLevel() {
    namespace fs = std::filesystem;
    std::string best = "P1_01";
    std::size_t most = 0;
    std::vector<std::string> ids;
    for (const auto& e : fs::directory_iterator(fs::path(BANKED_RESOURCES) / "Configs/PVEPooInfos"))
        ids.push_back(e.path().stem().string().substr(9));
    std::sort(ids.begin(), ids.end());  // the first of the busiest, whatever order the folder lists
    for (const auto& id : ids) {
        auto level = PVEPoolInfo::Load(id);
        if (!level) continue;
        std::size_t alive = 0;
        for (const auto& b : level->ballInfos) alive += b->alive == 1;
        if (alive > most) {
            most = alive;
            best = id;
        }
    }
    return best;
}

const std::string& JudgedLevel() {
    static const std::string id = BusiestLevel();
    return id;
}

core::HitInfo RecordedShot(const PVEPoolInfo& level) { return level.roundInfos.at(0).hitInfo; }

core::HitInfo StraightBreak() {
    core::HitInfo shot;
    shot.force = 65536;
    return shot;
}

// The level's table in a bare world of the library: what a shot costs with nothing of ours around
// it. A play places the balls, strikes, ticks to rest copying every tick's contacts out, and reads
// the balls at rest, as the preview does.
class LibraryPlay {
  public:
    explicit LibraryPlay(const PVEPoolInfo& level) : level_(level) {
        core::FillWorld(world_, level, core::PoolBodyOrder::HolesThenCircles);
        states_.resize(level.ballInfos.size() * POOL_BALL_INFO_INTS);
        turns_.resize(level.ballInfos.size() * 4);
    }
    bool Ready() const { return world_.Library() && world_.handler >= 0; }

    // Returns the ticks played.
    int Play(const core::BallInfoList& balls, const core::HitInfo& shot) {
        const core::PoolLibrary& lib = *world_.Library();
        const int h = world_.handler;
        lib.ResetAllBall(h);
        for (const auto& b : balls) {
            lib.SetBall(h, b->idx, b->posx, b->posy, b->alive, b->stop);
            lib.SetRotate(h, b->idx, b->quaw, b->quax, b->quay, b->quaz);
        }
        const auto block = shot.arrParam();
        lib.HitBall(h, block.data());
        int ticks = 0;
        std::int32_t out[2] = {0, 0};
        do {
            lib.UpdateFrameNew(h, out);
            if (out[1] > 0) {
                records_.resize(static_cast<std::size_t>(out[1]) * POOL_COLLISION_INTS);
                lib.UpdateInfoNew(h, records_.data(), out[1]);
            }
            ++ticks;
        } while (out[0] == 1 && ticks < core::PoolPreview::kMaxTicks);
        const int count = static_cast<int>(level_.ballInfos.size());
        lib.GetBallInfoAll(h, count, states_.data());
        lib.GetRotateAll(h, count, turns_.data());
        return ticks;
    }

  private:
    const PVEPoolInfo& level_;
    core::PoolPhysics world_;
    std::vector<std::int32_t> records_, states_;
    std::vector<double> turns_;
};

// Judges `shot` over and over on the busiest level, taking each round back again.
void JudgeRepeatedly(benchmark::State& state, const core::HitInfo* shot) {
    SetLogLevel(LogLevel::Error);
    RulerMgr_G rules;
    if (!rules.Initialize(JudgedLevel())) return state.SkipWithError("level does not load");
    const core::HitInfo played = shot ? *shot : RecordedShot(*rules.dataFactory->poolInfo);
    for (auto _ : state) {
        rules.RoundHit(played);
        benchmark::DoNotOptimize(rules.resultInfo.resultTypeNumber);
        rules.RoundReset();
    }
    state.SetLabel(JudgedLevel() + ", " + std::to_string(rules.dataFactory->previewInfo.tick) + " ticks");
    rules.Clear();
}

// The same shot played by the bare library from the same balls.
void LibraryRepeatedly(benchmark::State& state, const core::HitInfo* shot) {
    SetLogLevel(LogLevel::Error);
    auto level = PVEPoolInfo::Load(JudgedLevel());
    if (!level) return state.SkipWithError("level does not load");
    LibraryPlay library(*level);
    if (!library.Ready()) return state.SkipWithError("the physics library is missing");
    const core::HitInfo played = shot ? *shot : RecordedShot(*level);
    int ticks = 0;
    for (auto _ : state) ticks = library.Play(level->ballInfos, played);
    state.SetLabel(JudgedLevel() + ", " + std::to_string(ticks) + " ticks");
}

// The level's recorded solution.
void BM_JudgeShot(benchmark::State& state) { JudgeRepeatedly(state, nullptr); }
BENCHMARK(BM_JudgeShot)->Unit(benchmark::kMicrosecond);

void BM_LibraryShot(benchmark::State& state) { LibraryRepeatedly(state, nullptr); }
BENCHMARK(BM_LibraryShot)->Unit(benchmark::kMicrosecond);

// A full-power shot straight up the table: the longest kind of shot a level can ask to judge.
void BM_JudgeBreak(benchmark::State& state) {
    const core::HitInfo shot = StraightBreak();
    JudgeRepeatedly(state, &shot);
}
BENCHMARK(BM_JudgeBreak)->Unit(benchmark::kMicrosecond);

void BM_LibraryBreak(benchmark::State& state) {
    const core::HitInfo shot = StraightBreak();
    LibraryRepeatedly(state, &shot);
}
BENCHMARK(BM_LibraryBreak)->Unit(benchmark::kMicrosecond);

void BM_PreviewOnly(benchmark::State& state) {
    SetLogLevel(LogLevel::Error);
    PVEDataFactory_G factory;
    if (!factory.Initialize(JudgedLevel())) return state.SkipWithError("level does not load");
    const core::HitInfo shot = RecordedShot(*factory.poolInfo);
    auto balls = factory.poolInfo->CloneBallInfos();
    for (auto _ : state) {
        factory.PoolPreview(balls, shot);
        benchmark::DoNotOptimize(factory.previewInfo.tick);
    }
    factory.Clear();
}
BENCHMARK(BM_PreviewOnly)->Unit(benchmark::kMicrosecond);

// ---- the solver ------------------------------------------------------------------------------

struct SolverShots {
    std::shared_ptr<PVEPoolInfo> level;
    core::BallInfoList balls;          // the first round's balls, as the rules start it
    std::vector<core::HitInfo> shots;  // the search's first pass over that round
};

const SolverShots& FirstRoundShots() {
    static const SolverShots shots = [] {
        SolverShots out;
        SetLogLevel(LogLevel::Error);
        RulerMgr_G rules;
        if (!rules.Initialize(kSolvedLevel)) return out;
        out.level = PVEPoolInfo::Load(kSolvedLevel);
        out.balls = rules.info.roundInfo.ballInfos;
        out.shots = LevelSolver().Candidates(*rules.dataFactory->poolInfo, out.balls, rules.info.targetInfos,
                                             rules.info.roundCount);
        rules.Clear();
        return out;
    }();
    return shots;
}

// Seconds for the solver to judge every shot of the first pass on `threads` threads.
double SolverSeconds(int threads) {
    SolveOptions options;
    options.threads = threads;
    const LevelSolver solver(options);
    long long tried = 0;
    const auto start = std::chrono::steady_clock::now();
    auto outcomes = solver.Evaluate(kSolvedLevel, {}, FirstRoundShots().shots, tried);
    benchmark::DoNotOptimize(outcomes.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds for the bare library to play the same shots, one after the other.
double LibrarySeconds(LibraryPlay& library) {
    const SolverShots& s = FirstRoundShots();
    const auto start = std::chrono::steady_clock::now();
    for (const auto& shot : s.shots) benchmark::DoNotOptimize(library.Play(s.balls, shot));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ReportShots(benchmark::State& state) {
    const double shots = static_cast<double>(FirstRoundShots().shots.size());
    state.counters["shots"] = shots;
    state.counters["shots_per_s"] =
        benchmark::Counter(shots * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SolverShots(benchmark::State& state) {
    if (FirstRoundShots().shots.empty()) return state.SkipWithError("level does not load");
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) state.SetIterationTime(SolverSeconds(threads));
    ReportShots(state);
}
BENCHMARK(BM_SolverShots)->Arg(1)->Arg(kManyThreads)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LibrarySolverShots(benchmark::State& state) {
    const SolverShots& s = FirstRoundShots();
    if (s.shots.empty()) return state.SkipWithError("level does not load");
    LibraryPlay library(*s.level);
    if (!library.Ready()) return state.SkipWithError("the physics library is missing");
    for (auto _ : state) LibrarySeconds(library);
    ReportShots(state);
}
BENCHMARK(BM_LibrarySolverShots)->Unit(benchmark::kMillisecond);

// ---- the summary -----------------------------------------------------------------------------

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename Fn>
double Micros(int n, Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) fn();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / n;
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// The machine's load over the last minute, five and fifteen (other work slows the threads).
std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    double one = 0, five = 0, fifteen = 0;
    if (!(file >> one >> five >> fifteen)) return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f", one, five, fifteen);
    return text;
}

// Both sides of each ratio take turns, round after round, so a burst of load elsewhere on the
// machine falls on both alike; each figure is the median of its rounds.
void PrintSummary() {
    RulerMgr_G rules;
    auto level = PVEPoolInfo::Load(JudgedLevel());
    const SolverShots& s = FirstRoundShots();
    if (!rules.Initialize(JudgedLevel()) || !level || !s.level) {
        std::printf("summary skipped: a level does not load\n");
        return;
    }
    LibraryPlay library(*level), solverLibrary(*s.level);
    if (!library.Ready() || !solverLibrary.Ready()) {
        std::printf("summary skipped: the physics library is missing\n");
        return;
    }
    const core::HitInfo shot = RecordedShot(*level);
    std::vector<double> judgeUs, libraryUs, judgeRatio;
    for (int round = 0; round < 25; ++round) {
        judgeUs.push_back(Micros(50, [&] {
            rules.RoundHit(shot);
            rules.RoundReset();
        }));
        libraryUs.push_back(Micros(50, [&] { library.Play(level->ballInfos, shot); }));
        judgeRatio.push_back(judgeUs.back() / libraryUs.back());
    }
    const int ticks = rules.dataFactory->previewInfo.tick;
    rules.Clear();

    std::vector<double> one, many, bare, solverRatio, threadGain;
    for (int round = 0; round < 5; ++round) {
        one.push_back(SolverSeconds(1));
        bare.push_back(LibrarySeconds(solverLibrary));
        many.push_back(SolverSeconds(kManyThreads));
        solverRatio.push_back(one.back() / bare.back());
        threadGain.push_back(one.back() / many.back());
    }
    const double shots = static_cast<double>(s.shots.size());
    const double judge = Median(judgeRatio), solver = Median(solverRatio), gain = Median(threadGain);

    std::printf("\nJudging a shot (%s, its recorded shot, %d ticks; median of 25 interleaved rounds):\n",
                JudgedLevel().c_str(), ticks);
    std::printf("  rules' judgement   %8.1f us\n", Median(judgeUs));
    std::printf("  library's own play %8.1f us\n", Median(libraryUs));
    std::printf("  judging: %.2fx the library's own play (goal %.1fx: %s)\n", judge, kJudgeGoal,
                Verdict(judge <= kJudgeGoal));
    std::printf("\nThe solver's first pass over %s, round 1 (%.0f shots; median of 5 interleaved rounds):\n",
                kSolvedLevel, shots);
    std::printf("  solver, 1 thread     %8.2f us a shot  %8.0f shots/s\n", Median(one) / shots * 1e6,
                shots / Median(one));
    std::printf("  solver, %d threads    %8.2f us a shot  %8.0f shots/s\n", kManyThreads,
                Median(many) / shots * 1e6, shots / Median(many));
    std::printf("  library's own play   %8.2f us a shot  %8.0f shots/s\n", Median(bare) / shots * 1e6,
                shots / Median(bare));
    std::printf("  solver: %.2fx the library's own time a shot (goal %.1fx: %s)\n", solver, kSolverGoal,
                Verdict(solver <= kSolverGoal));
    std::printf("  %d threads: %.2fx the one-thread rate (goal %.0fx: %s; %u cores, load average %s)\n",
                kManyThreads, gain, kThreadsGoal, Verdict(gain >= kThreadsGoal),
                std::thread::hardware_concurrency(), LoadAverage().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
