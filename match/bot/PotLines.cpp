#include "match/bot/PotLines.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

namespace {

// The ghost ball that sends `ball` towards (tox, toy) and the cut the cue ball makes to reach it;
// nothing when the cut is too thin or the cue ball's path to the ghost ball is blocked.
std::optional<PotLine> GhostLine(const BallSpots& balls, int idx, double tox, double toy) {
    const auto& cue = balls.spot[kCueBall];
    const auto& ball = balls.spot[static_cast<std::size_t>(idx)];
    const double px = tox - ball.x, py = toy - ball.y, plen = std::hypot(px, py);
    if (plen <= 0.0) return std::nullopt;
    const double gx = ball.x - px / plen * 2.0 * balls.radius;
    const double gy = ball.y - py / plen * 2.0 * balls.radius;
    const double cx = gx - cue.x, cy = gy - cue.y, clen = std::hypot(cx, cy);
    if (clen <= 0.0) return std::nullopt;
    const double cut = (cx * px + cy * py) / (clen * plen);
    if (cut < kThinnestCutCos) return std::nullopt;
    if (!PathClear(balls, cue.x, cue.y, gx, gy, kCueBall, idx)) return std::nullopt;
    PotLine line;
    line.ball = idx;
    line.ghostx = gx;
    line.ghosty = gy;
    line.cutCos = cut;
    return line;
}

void ThickestFirst(std::vector<PotLine>& lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const PotLine& a, const PotLine& b) { return a.cutCos > b.cutCos; });
}

// A cushion as the line a ball's centre meets it on: x (or y) = at, along the other axis from
// `from` to `to`.
struct CushionLine {
    Cushion cushion;
    bool vertical;  // x = at
    double at, from, to;
};

// A ball meeting the cushion this near a pocket's centre (in ball radii past the mouth) is
// not counted on to come off it.
constexpr double kMouthClearanceRadii = 3.0;

}  // namespace

std::vector<PotLine> ClearPots(const BallSpots& balls, const std::vector<int>& targets,
                               const core::HoleInfoList& holes) {
    std::vector<PotLine> lines;
    if (!balls.spot[kCueBall].on) return lines;
    for (int idx : targets) {
        const auto& ball = balls.spot[static_cast<std::size_t>(idx)];
        if (!ball.on) continue;
        for (const auto& hole : holes) {
            if (!hole) continue;
            auto line = GhostLine(balls, idx, hole->posx, hole->posy);
            if (!line) continue;
            if (!PathClear(balls, ball.x, ball.y, hole->posx, hole->posy, kCueBall, idx)) continue;
            line->pocket = hole->idx;
            lines.push_back(*line);
        }
    }
    ThickestFirst(lines);
    return lines;
}

std::vector<PotLine> ClearBanks(const BallSpots& balls, const std::vector<int>& targets,
                                const core::HoleInfoList& holes, const TableMarks& marks) {
    std::vector<PotLine> lines;
    if (!balls.spot[kCueBall].on) return lines;
    const double r = balls.radius;
    const CushionLine cushions[] = {
        {Cushion::Left, true, marks.left + r, marks.bottom + r, marks.top - r},
        {Cushion::Right, true, marks.right - r, marks.bottom + r, marks.top - r},
        {Cushion::Bottom, false, marks.bottom + r, marks.left + r, marks.right - r},
        {Cushion::Top, false, marks.top - r, marks.left + r, marks.right - r},
    };
    for (int idx : targets) {
        const auto& ball = balls.spot[static_cast<std::size_t>(idx)];
        if (!ball.on) continue;
        for (const auto& hole : holes) {
            if (!hole) continue;
            for (const CushionLine& c : cushions) {
                // Across the cushion line and along it, for the ball and the pocket.
                const double ballAcross = c.vertical ? ball.x : ball.y;
                const double ballAlong = c.vertical ? ball.y : ball.x;
                const double holeAcross = c.vertical ? hole->posx : hole->posy;
                const double holeAlong = c.vertical ? hole->posy : hole->posx;
                const double ballGap = c.at - ballAcross, holeGap = c.at - holeAcross;
                // Both on the table's side of the line, the pocket a fair way from it.
                if (ballGap * holeGap <= 0.0 || std::abs(holeGap) < 2.0 * r) continue;
                if (std::abs(ballGap) < r) continue;
                const double mirrorAcross = 2.0 * c.at - holeAcross;
                const double t = ballGap / (mirrorAcross - ballAcross);
                const double along = ballAlong + t * (holeAlong - ballAlong);
                if (along < c.from || along > c.to) continue;
                const double bx = c.vertical ? c.at : along, by = c.vertical ? along : c.at;
                bool nearMouth = false;
                for (const auto& other : holes) {
                    if (!other) continue;
                    const double reach = other->radius + kMouthClearanceRadii * r;
                    if (std::hypot(bx - other->posx, by - other->posy) < reach) nearMouth = true;
                }
                if (nearMouth) continue;
                const double mx = c.vertical ? mirrorAcross : holeAlong;
                const double my = c.vertical ? holeAlong : mirrorAcross;
                auto line = GhostLine(balls, idx, mx, my);
                if (!line) continue;
                if (!PathClear(balls, ball.x, ball.y, bx, by, kCueBall, idx)) continue;
                if (!PathClear(balls, bx, by, hole->posx, hole->posy, kCueBall, idx)) continue;
                line->pocket = hole->idx;
                line->cushion = c.cushion;
                lines.push_back(*line);
            }
        }
    }
    ThickestFirst(lines);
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
