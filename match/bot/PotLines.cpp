#include "match/bot/PotLines.h"

#include <algorithm>
#include <cmath>

namespace banked::match {
namespace {

// The distance from (px, py) to the segment from a to b, squared.
double SegmentDistance2(double ax, double ay, double bx, double by, double px, double py) {
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = ax + t * dx - px, ey = ay + t * dy - py;
    return ex * ex + ey * ey;
}

// No ball but the ones skipped stands within two radii of the segment (a ball rolling along it
// would touch it).
bool PathClear(const BallSpots& balls, double ax, double ay, double bx, double by, int skipA, int skipB) {
    const double reach = 2.0 * balls.radius;
    for (int idx = 0; idx < kBallCount; ++idx) {
        const auto& s = balls.spot[static_cast<std::size_t>(idx)];
        if (!s.on || idx == skipA || idx == skipB) continue;
        if (SegmentDistance2(ax, ay, bx, by, s.x, s.y) < reach * reach) return false;
    }
    return true;
}

}  // namespace

BallSpots BallSpots::Of(const core::BallInfoList& balls) {
    BallSpots spots;
    for (const auto& b : balls) {
        if (!b || b->idx < 0 || b->idx >= kBallCount) continue;
        auto& s = spots.spot[static_cast<std::size_t>(b->idx)];
        s = {static_cast<double>(b->posx), static_cast<double>(b->posy), b->alive == 1};
        if (b->radius > 0) spots.radius = b->radius;
    }
    return spots;
}

TableBefore BallSpots::Table() const {
    TableBefore table;
    for (int idx = 0; idx < kBallCount; ++idx) {
        if (spot[static_cast<std::size_t>(idx)].on) table.onTable.set(static_cast<std::size_t>(idx));
    }
    return table;
}

std::vector<int> TargetsOf(BallGroup group, const TableBefore& table) {
    std::vector<int> targets;
    if (group != BallGroup::Open && table.GroupCleared(group)) {
        if (table.onTable.test(kEightBall)) targets.push_back(kEightBall);
        return targets;
    }
    for (int idx = 1; idx < kBallCount; ++idx) {
        if (idx == kEightBall || !table.onTable.test(static_cast<std::size_t>(idx))) continue;
        if (group == BallGroup::Open || GroupOf(idx) == group) targets.push_back(idx);
    }
    return targets;
}

std::vector<PotLine> ClearPots(const BallSpots& balls, const std::vector<int>& targets,
                               const core::HoleInfoList& holes) {
    std::vector<PotLine> lines;
    const auto& cue = balls.spot[kCueBall];
    if (!cue.on) return lines;
    for (int idx : targets) {
        const auto& ball = balls.spot[static_cast<std::size_t>(idx)];
        if (!ball.on) continue;
        for (const auto& hole : holes) {
            if (!hole) continue;
            const double px = hole->posx - ball.x, py = hole->posy - ball.y, plen = std::hypot(px, py);
            if (plen <= 0.0) continue;
            const double gx = ball.x - px / plen * 2.0 * balls.radius;
            const double gy = ball.y - py / plen * 2.0 * balls.radius;
            const double cx = gx - cue.x, cy = gy - cue.y, clen = std::hypot(cx, cy);
            if (clen <= 0.0) continue;
            const double cut = (cx * px + cy * py) / (clen * plen);
            if (cut < kThinnestCutCos) continue;
            if (!PathClear(balls, cue.x, cue.y, gx, gy, kCueBall, idx)) continue;
            if (!PathClear(balls, ball.x, ball.y, hole->posx, hole->posy, kCueBall, idx)) continue;
            lines.push_back({idx, hole->idx, gx, gy, cut});
        }
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const PotLine& a, const PotLine& b) { return a.cutCos > b.cutCos; });
    return lines;
}

double PotChance(const BallSpots& balls, const std::vector<int>& targets, const core::HoleInfoList& holes) {
    const auto lines = ClearPots(balls, targets, holes);
    if (lines.empty()) return 0.0;
    std::vector<int> ballsWithPot;
    for (const auto& line : lines) {
        if (std::find(ballsWithPot.begin(), ballsWithPot.end(), line.ball) == ballsWithPot.end())
            ballsWithPot.push_back(line.ball);
    }
    return lines.front().cutCos + 0.1 * static_cast<double>(ballsWithPot.size() - 1);
}

}  // namespace banked::match
