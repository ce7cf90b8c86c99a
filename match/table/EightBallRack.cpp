/*
 * Racks the balls for eight-ball and puts balls back on the table. RackEightBall works on a clone:
 * it checks the parts it needs, lays five rows from the foot spot and sets the cue ball behind the
 * head string. SpotBalls changes the given list in place, ball after ball, so one just placed
 * blocks its point for the next. Both use a ball's number as its position in the list.
 */
#include "match/table/EightBallRack.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "match/rules/BallGroup.h"

namespace banked::match {
namespace {

constexpr const char* kTag = "EightBallRack";

// Row by row from the apex, left to right: the eight in the middle, the back corners one of
// each group.
constexpr std::array<int, 15> kRackOrder{1, 9, 2, 10, 8, 3, 4, 11, 5, 12, 13, 6, 14, 15, 7};
// Between touching balls' centres a hair more than a diameter, so the rack never starts
// overlapping.
constexpr int kRackGap = 2;
// Step along the foot spot line when looking for a free point.
constexpr int kSpotStep = 16;

// Balls that exactly touch count as free; the ball itself and those not alive are no obstacle.
bool Free(const core::BallInfoList& balls, const core::BallInfo& ball, int x, int y) {
    for (const auto& other : balls) {
        if (!other || other->idx == ball.idx || other->alive != 1) continue;
        // Squares outgrow a 32-bit int quickly: a distance of 50000 already gives 2500000000.
        const long long dx = static_cast<long long>(other->posx) - x;
        const long long dy = static_cast<long long>(other->posy) - y;
        const long long reach = static_cast<long long>(other->radius) + ball.radius;
        if (dx * dx + dy * dy < reach * reach) return false;
    }
    return true;
}

void PlaceStill(core::BallInfo& ball, int x, int y) {
    ball.alive = 1;
    ball.stop = 1;
    ball.posx = x;
    ball.posy = y;
    ball.lineVelx = 0;
    ball.lineVely = 0;
}

}  // namespace

std::shared_ptr<core::PoolInfo> RackEightBall(const core::PoolInfo& table) {
    auto layout = table.CloneInfo();
    if (layout->ballInfos.size() != static_cast<std::size_t>(kBallCount) || !layout->deskInfo) {
        LogError(kTag, "an eight-ball table needs the cue ball and fifteen object balls");
        return nullptr;
    }
    // Checked for all balls up front, so the placing below can dereference them without a test.
    for (const auto& ball : layout->ballInfos) {
        if (!ball) {
            LogError(kTag, "the table has an empty ball record");
            return nullptr;
        }
    }
    const TableMarks marks = TableMarks::Of(*layout->deskInfo);
    // Half the distance between neighbours in a row, taken from ball 1 for the whole rack. A
    // radius of 100 gives 101, so centres lie 202 apart, and the row step below becomes 175, the
    // height of that triangle.
    const int half = layout->ballInfos[1]->radius + kRackGap / 2;
    const int rowStep = static_cast<int>(std::lround(half * std::sqrt(3.0)));
    std::size_t next = 0;
    for (int row = 0; row < 5; ++row) {
        for (int k = 0; k <= row; ++k) {
            auto& ball = *layout->ballInfos[static_cast<std::size_t>(kRackOrder[next++])];
            // Centres each row on the spot: the third row gets offsets of -2, 0 and 2 halves, and
            // its middle place goes to the eight.
            PlaceStill(ball, marks.footSpotX + (2 * k - row) * half, marks.footSpotY + row * rowStep);
        }
    }
    auto& cue = *layout->ballInfos[kCueBall];
    // One radius back, so the ball's edge just reaches the head string.
    PlaceStill(cue, marks.footSpotX, marks.headStringY - cue.radius);
    return layout;
}

bool SpotBalls(core::BallInfoList& balls, const std::vector<int>& idxs, const TableMarks& marks) {
    bool all = true;
    for (int idx : idxs) {
        // A number without a ball is logged and makes the result false, but the remaining balls
        // are still placed.
        if (idx < 0 || static_cast<std::size_t>(idx) >= balls.size() ||
            !balls[static_cast<std::size_t>(idx)]) {
            LogError(kTag, "no ball " + std::to_string(idx) + " to spot");
            all = false;
            continue;
        }
        auto& ball = *balls[static_cast<std::size_t>(idx)];
        bool placed = false;
        // Behind the spot first, towards the foot cushion; then in front of it.
        for (int direction : {1, -1}) {
            // Both directions start at the spot itself and move 16 units at a time, so the ball
            // lands on the first free point tried and not on the closest possible one.
            for (long long y = marks.footSpotY; !placed; y += direction * kSpotStep) {
                // The whole ball must fit between the cushions, not just its centre.
                if (y + ball.radius > marks.top || y - ball.radius < marks.bottom) break;
                if (Free(balls, ball, marks.footSpotX, static_cast<int>(y))) {
                    PlaceStill(ball, marks.footSpotX, static_cast<int>(y));
                    placed = true;
                }
            }
            if (placed) break;
        }
        // The ball is left as it was when both directions run out of room.
        if (!placed) {
            LogError(kTag, "no free point on the foot spot line for ball " + std::to_string(idx));
            all = false;
        }
    }
    return all;
}

}  // namespace banked::match
