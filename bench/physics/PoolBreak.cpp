/*
 * Plays breaks on the standard table through the physics library's C calls and tallies what
 * happened. PoolTable owns the library world and the box around its walls; both functions rerack
 * that world first, so one table can serve many runs in turn. PoolBreak reads the contact records
 * after each tick, then judges the balls by where they ended.
 */
#include "PoolBreak.h"

#include <algorithm>
#include <climits>

namespace bench {

// The box starts inverted, so the first wall replaces all four bounds. The set-up of g takes the
// handle, so h must stay declared before g.
PoolTable::PoolTable(const nlohmann::json& table)
    : h(InitPhysics_1_0()), g(pool::test::SetUpStandardTable(h, table)) {
    minx = miny = INT_MAX;
    maxx = maxy = INT_MIN;
    for (const auto& w : g.walls) {
        minx = std::min({minx, w[0], w[2]});
        maxx = std::max({maxx, w[0], w[2]});
        miny = std::min({miny, w[1], w[3]});
        maxy = std::max({maxy, w[1], w[3]});
    }
}

PoolTable::~PoolTable() { DestroyPhysics(h); }

BreakWork PoolBreak(PoolTable& t) {
    BreakWork work;
    pool::test::Rerack(t.h, t.g);
    std::int32_t shot[5] = {POOL_MAX_FORCE, 0, POOL_ONE, 0, 0};
    HitBall(t.h, shot);
    std::int32_t out[2] = {1, 0};
    std::vector<std::int32_t>& records = t.records;
    while (out[0] == 1 && work.steps < 60 * 60) {
        UpdateFrameNew(t.h, out);
        ++work.steps;
        // The buffer only grows, so later ticks and breaks on this table can reuse it.
        if (records.size() < static_cast<std::size_t>(out[1]) * POOL_COLLISION_INTS) {
            records.resize(static_cast<std::size_t>(out[1]) * POOL_COLLISION_INTS);
        }
        const int n = out[1] > 0 ? UpdateInfoNew(t.h, records.data(), out[1]) : 0;
        for (int i = 0; i < n; ++i) {
            switch (records[i * POOL_COLLISION_INTS + POOL_COL_TYPE]) {
                case POOL_CONTACT_BALL:
                    ++work.ballContacts;
                    break;
                case POOL_CONTACT_WALL:
                    ++work.cushionContacts;
                    break;
                case POOL_CONTACT_HOLE:
                    ++work.pocketed;
                    break;
                default:
                    break;
            }
        }
    }
    constexpr long long kCentimetre = 812;  // units
    for (int i = 0; i < t.g.balls; ++i) {
        std::int32_t s[POOL_BALL_INFO_INTS];
        GetBallInfo(t.h, i, s);
        const long long dx = s[POOL_BALL_POSX] - t.g.rack[2 * i],
                        dy = s[POOL_BALL_POSY] - t.g.rack[2 * i + 1];
        // Squares are compared in 64 bits, which spares a root and avoids overflow: offsets of 600
        // and 600 give 720000, past 812 squared (659344), so the ball counts. A ball no longer
        // alive counts wherever it lies.
        if (!s[POOL_BALL_ALIVE] || dx * dx + dy * dy > kCentimetre * kCentimetre) ++work.moved;
        const bool off = s[POOL_BALL_POSX] < t.minx || s[POOL_BALL_POSX] > t.maxx ||
                         s[POOL_BALL_POSY] < t.miny || s[POOL_BALL_POSY] > t.maxy;
        if (s[POOL_BALL_ALIVE] && off) ++work.escaped;
    }
    return work;
}

long PoolBallSteps(PoolTable& t) {
    pool::test::Rerack(t.h, t.g);
    std::int32_t shot[5] = {65536, 0, 65536, 0, 0};
    HitBall(t.h, shot);
    std::vector<std::int32_t> states(static_cast<std::size_t>(t.g.balls) * POOL_BALL_INFO_INTS);
    std::int32_t out[2] = {1, 0};
    long stepped = 0;
    for (int steps = 0; out[0] == 1 && steps < 60 * 60; ++steps) {
        // Read before the tick, so a ball that stops during it still counts; three balls moving
        // through ten ticks add 30.
        GetBallInfoAll(t.h, t.g.balls, states.data());
        for (int i = 0; i < t.g.balls; ++i) {
            const std::int32_t* s = &states[static_cast<std::size_t>(i) * POOL_BALL_INFO_INTS];
            stepped += s[POOL_BALL_ALIVE] && !s[POOL_BALL_STOP];
        }
        UpdateFrameNew(t.h, out);
    }
    return stepped;
}

}  // namespace bench
