/*
 * Measures how the cost of a physics tick depends on the balls in play, and prints two tables. The
 * first times each tick of many varied breaks alone and sums the times by the number of balls
 * moving. The second times whole breaks on an enlarged table built here with growing racks, and
 * divides by the ticks played. Both play a shot by reracking, striking, then ticking until the
 * library reports rest or a tick cap is reached.
 */
#include "ScalingBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "PoolBreak.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// A pocketed ball is not alive, so it is left out even if its stop flag is clear.
int MovingBalls(int h, int balls) {
    int moving = 0;
    for (int i = 0; i < balls; ++i) {
        std::int32_t s[POOL_BALL_INFO_INTS];
        GetBallInfo(h, i, s);
        if (s[POOL_BALL_ALIVE] && !s[POOL_BALL_STOP]) ++moving;
    }
    return moving;
}

// Many breaks from the rack, fanned out in aim and spin; every tick timed on its own and filed
// by how many balls were moving when it began.
void PrintByMovingBalls(const nlohmann::json& table) {
    PoolTable t(table);
    // Indexed directly by the number of moving balls, from 0 up to all of them, hence one slot
    // more than there are balls.
    std::vector<double> nanos(static_cast<std::size_t>(t.g.balls) + 1, 0.0);
    std::vector<long> ticks(nanos.size(), 0);
    // 4 rounds, 13 aims and 3 spins make the 156 breaks that the heading below states as plain
    // text; change them together.
    for (int round = 0; round < 4; ++round) {
        for (int aim = -6; aim <= 6; ++aim) {
            for (int spin : {0, 40000, -40000}) {
                pool::test::Rerack(t.h, t.g);
                std::int32_t shot[5] = {POOL_MAX_FORCE, aim * 500, POOL_ONE, spin, spin / 2};
                HitBall(t.h, shot);
                std::int32_t out[2] = {1, 0};
                for (int n = 0; out[0] == 1 && n < 60 * 60; ++n) {
                    // Counted before the clock starts, so reading the balls stays out of the
                    // tick's time.
                    const int moving = MovingBalls(t.h, t.g.balls);
                    const auto start = Clock::now();
                    UpdateFrameNew(t.h, out);
                    nanos[static_cast<std::size_t>(moving)] +=
                        std::chrono::duration<double, std::nano>(Clock::now() - start).count();
                    ++ticks[static_cast<std::size_t>(moving)];
                }
            }
        }
    }
    std::printf("\ntime per tick by balls moving during it, standard table (%d balls), 156 breaks:\n",
                t.g.balls);
    for (int moving : {1, 4, 8, 16}) {
        const auto k = static_cast<std::size_t>(moving);
        // The size check covers a table with fewer balls than the row asks for; the zero check
        // keeps the division below defined.
        if (k >= ticks.size() || ticks[k] == 0) {
            std::printf("  %2d moving: no tick had that many\n", moving);
            continue;
        }
        std::printf("  %2d moving: %7.2f us per tick (%ld ticks)\n", moving, nanos[k] / ticks[k] / 1000.0,
                    ticks[k]);
    }
}

// The standard table's cushions and pockets three times the size; the balls keep theirs.
struct LargeTable {
    static constexpr int kScale = 3;
    int h = InitPhysics_1_0();
    std::vector<int> rack;  // x0, y0, x1, y1, ...
    ~LargeTable() { DestroyPhysics(h); }

    // Builds the world in order: balls, then their parameters by index, then walls and holes,
    // whose parameters need the body each create call returns. The rack holds the cue ball and
    // rows of 1, 2, 3 and so on, so 5 rows give 1 + 15 = 16 balls.
    LargeTable(const nlohmann::json& table, int rows) {
        const auto& desk = table.at("deskInfo");
        const int top = desk.at("top").get<int>() * kScale, bottom = desk.at("bottom").get<int>() * kScale;
        rack = {0, bottom / 2};                       // the cue ball
        constexpr int kAcross = 4646, kAlong = 4024;  // the standard rack's spacing
        for (int row = 0; row < rows; ++row) {
            for (int i = 0; i <= row; ++i) {
                // Centres each row on x = 0: row 1 lies at -2323 and 2323, row 2 at -4646, 0 and
                // 4646.
                rack.push_back((2 * i - row) * kAcross / 2);
                rack.push_back(top / 2 + row * kAlong);
            }
        }
        const int balls = static_cast<int>(rack.size() / 2);
        std::vector<int> alive(static_cast<std::size_t>(balls), 1);
        InitBallNew(h, balls, rack.data(), alive.data());
        // Every ball takes the first entry's parameters, since the larger racks outnumber a
        // standard set.
        const auto& ball = table.at("ballInfos").at(0);
        for (int i = 0; i < balls; ++i) {
            setBallKinematicsParams(h, i, ball.at("mass"), ball.at("radius"), ball.at("sliding_friction"),
                                    ball.at("rolling_friction"), ball.at("ange_friction"),
                                    ball.at("crash_coefficient"));
        }
        for (const auto& w : table.at("wallInfos")) {
            int body =
                CreateWall(h, w.at("idx"), w.at("sx").get<int>() * kScale, w.at("sy").get<int>() * kScale,
                           w.at("tx").get<int>() * kScale, w.at("ty").get<int>() * kScale);
            setWallKinematicsParams(h, body, w.at("sliding_friction"), w.at("ange_friction"),
                                    w.at("crash_coefficient"));
        }
        for (const auto& p : table.at("holeInfos")) {
            int body = CreateHole(h, p.at("idx"), p.at("posx").get<int>() * kScale,
                                  p.at("posy").get<int>() * kScale, p.at("radius").get<int>() * kScale);
            // Target positions grow with the table, but the normal and the cosine go in unscaled,
            // as enlarging a table leaves its angles unchanged.
            setHoleParams(h, body, p.at("targetx").get<int>() * kScale, p.at("targety").get<int>() * kScale,
                          p.at("normalx"), p.at("normaly"), p.at("angularCos"));
        }
    }
    int Balls() const { return static_cast<int>(rack.size() / 2); }

    // A full-power break to rest; returns the ticks and adds the ticks' moving balls to `moving`.
    int Break(long& moving) {
        ResetAllBall(h);
        for (int i = 0; i < Balls(); ++i) SetBall(h, i, rack[2 * i], rack[2 * i + 1], 1, 1);
        std::int32_t shot[5] = {POOL_MAX_FORCE, 0, POOL_ONE, 0, 0};
        HitBall(h, shot);
        std::int32_t out[2] = {1, 0};
        int ticks = 0;
        while (out[0] == 1 && ticks < 60 * 180) {
            // Each sample stands for 16 ticks, so the sum is an estimate: a break of 100 ticks is
            // sampled 7 times, at ticks 0 to 96.
            if (ticks % 16 == 0)
                moving += 16 * MovingBalls(h, Balls());  // sampled: reading costs a tick's worth
            UpdateFrameNew(h, out);
            ++ticks;
        }
        // At least 1, because the loop is always entered; the caller divides by it.
        return ticks;
    }
};

void PrintLargeTable(const nlohmann::json& table) {
    std::printf("\nbreak to rest on a table three times the size, median of 7 breaks:\n");
    for (int rows : {5, 9, 14}) {
        LargeTable t(table, rows);
        std::vector<double> perTick;
        int ticks = 0;
        long moving = 0;
        for (int r = 0; r < 7; ++r) {
            // Break adds to this total, so it is cleared for each run. The printed ticks and
            // average therefore describe the last break, while the time is the median of all
            // seven.
            moving = 0;
            // The clock spans the whole of Break, so reracking and the sampled ball readings are
            // part of the time per tick.
            const auto start = Clock::now();
            ticks = t.Break(moving);
            const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
            perTick.push_back(ns / ticks);
        }
        std::sort(perTick.begin(), perTick.end());
        std::printf("  %3d balls: %7.2f us per tick over %d ticks, %.1f balls moving on average\n", t.Balls(),
                    perTick[perTick.size() / 2] / 1000.0, ticks, static_cast<double>(moving) / ticks);
    }
}

}  // namespace

// Each part builds and destroys its own worlds, so neither depends on the other having run.
void PrintScaling(const nlohmann::json& standardTable) {
    PrintByMovingBalls(standardTable);
    PrintLargeTable(standardTable);
}

}  // namespace bench
