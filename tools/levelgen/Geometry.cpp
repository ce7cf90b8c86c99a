/*
 * Supplies the vector maths and the placement tests that templates use to build a layout. Table
 * works directly on the level it is given: Place writes a ball into it, and later Free and
 * PathClear calls see that ball, so the order of placing matters. Distances are between ball
 * centres, in the level's own integer units. Only balls with alive equal to 1 count as being on
 * the table.
 */
#include "tools/levelgen/Geometry.h"

#include <algorithm>
#include <numbers>

namespace banked::levelgen {

// Positive angles turn from x towards y: (1, 0) by 90 degrees becomes (0, 1).
Vec Vec::Rotated(double degrees) const {
    double r = degrees * std::numbers::pi / 180.0;
    return {x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r)};
}

double DegreesBetween(Vec a, Vec b) {
    double c = a.Unit().Dot(b.Unit());
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    return std::acos(std::clamp(c, -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

double SegmentDistance(Vec a, Vec b, Vec p) {
    Vec ab = b - a;
    // Clamping keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4)
    // has t = 1.3, cut to 1, and distance 5. When a equals b, the distance to a is used.
    double t = ab.Dot(ab) > 0 ? std::clamp((p - a).Dot(ab) / ab.Dot(ab), 0.0, 1.0) : 0.0;
    return (a + ab * t - p).Length();
}

// Keeps a reference, so the level must outlive the table. Ball 0's radius stands for all balls,
// and a level without balls throws here.
Table::Table(levels::PVEPoolInfo& level) : level_(level), radius_(level.ballInfos.at(0)->radius) {}

Vec Table::Pocket(int idx) const {
    const auto& h = *level_.holeInfos.at(static_cast<std::size_t>(idx));
    return {static_cast<double>(h.posx), static_cast<double>(h.posy)};
}

Vec Table::IntoTable(int pocket, double spreadDegrees, Random& random) const {
    Vec axis = (Vec{0, 0} - Pocket(pocket)).Unit();
    const auto& h = *level_.holeInfos.at(static_cast<std::size_t>(pocket));
    // A pocket with a normal uses it, reversed to point into the table; otherwise the axis aims at
    // the origin.
    if (h.normalx != 0 || h.normaly != 0)
        axis = Vec{-static_cast<double>(h.normalx), -static_cast<double>(h.normaly)}.Unit();
    return axis.Rotated(random.Real(-spreadDegrees, spreadDegrees));
}

int Table::NearestPocket(Vec p) const {
    int best = 0;
    for (int i = 1; i < PocketCount(); ++i) {
        if ((Pocket(i) - p).Length() < (Pocket(best) - p).Length()) best = i;
    }
    return best;
}

bool Table::Inside(Vec p, double margin) const {
    const auto& d = *level_.deskInfo;
    return p.x > d.left + radius_ + margin && p.x < d.right - radius_ - margin &&
           p.y > d.bottom + radius_ + margin && p.y < d.top - radius_ - margin;
}

bool Table::NearAPocket(Vec p, double reach) const {
    for (int i = 0; i < PocketCount(); ++i) {
        if ((Pocket(i) - p).Length() < reach) return true;
    }
    return false;
}

bool Table::Free(Vec p, double margin) const {
    // The pocket distance is fixed and does not grow with the margin.
    if (!Inside(p, margin) || NearAPocket(p, 7000)) return false;
    for (const auto& b : level_.ballInfos) {
        if (b->alive == 1 && (Vec{double(b->posx), double(b->posy)} - p).Length() < 2 * radius_ + margin)
            return false;
    }
    return true;
}

bool Table::PathClear(Vec from, Vec to, std::initializer_list<int> except) const {
    for (const auto& b : level_.ballInfos) {
        // The exceptions are meant for balls that belong to the shot, such as those at the ends of
        // the path, which would otherwise block it.
        if (b->alive != 1 || std::find(except.begin(), except.end(), b->idx) != except.end()) continue;
        if (SegmentDistance(from, to, {double(b->posx), double(b->posy)}) < 2 * radius_ + 300) return false;
    }
    return true;
}

// The ball's own old spot counts as taken if it is already on the table. idx is a position in
// ballInfos here but is matched with b->idx in PathClear, so the two must agree.
bool Table::Place(int idx, Vec p, double margin) {
    if (!Free(p, margin)) return false;
    auto& b = *level_.ballInfos.at(static_cast<std::size_t>(idx));
    b.alive = 1;
    b.posx = static_cast<int>(std::lround(p.x));
    b.posy = static_cast<int>(std::lround(p.y));
    return true;
}

Vec Table::Ball(int idx) const {
    const auto& b = *level_.ballInfos.at(static_cast<std::size_t>(idx));
    return {double(b.posx), double(b.posy)};
}

bool Table::PlaceAside(int idx, Random& random, const std::vector<std::pair<Vec, Vec>>& keepClear) {
    const auto& d = *level_.deskInfo;
    // Random spots are tried a limited number of times, so a crowded table ends in false with
    // nothing placed.
    for (int tries = 0; tries < 300; ++tries) {
        Vec p{random.Real(d.left, d.right), random.Real(d.bottom, d.top)};
        bool clear = true;
        for (const auto& [a, b] : keepClear) clear = clear && SegmentDistance(a, b, p) > 2 * radius_ + 1500;
        if (clear && Place(idx, p, 1500)) return true;
    }
    return false;
}

bool Table::PlaceOnPath(int idx, Vec a, Vec b, double share) { return Place(idx, a + (b - a) * share, 300); }

Vec Table::Mirror(Vec p, int cushion) const {
    const auto& d = *level_.deskInfo;
    switch (cushion) {
        case 0:
            // The mirror line lies one radius inside the cushion, where the ball's centre turns
            // back. With left -100 and radius 10 the line is -90, and x = -50 maps to -130.
            return {2.0 * (d.left + radius_) - p.x, p.y};
        case 1:
            return {2.0 * (d.right - radius_) - p.x, p.y};
        case 2:
            return {p.x, 2.0 * (d.bottom + radius_) - p.y};
        default:
            return {p.x, 2.0 * (d.top - radius_) - p.y};
    }
}

Vec Table::CushionPoint(Vec a, Vec b, int cushion) const {
    const auto& d = *level_.deskInfo;
    Vec m = Mirror(b, cushion);
    double line = cushion == 0   ? d.left + radius_
                  : cushion == 1 ? d.right - radius_
                  : cushion == 2 ? d.bottom + radius_
                                 : d.top - radius_;
    bool vertical = cushion < 2;
    double from = vertical ? a.x : a.y, to = vertical ? m.x : m.y;
    // The share of the way to the mirror image at which the line is crossed: from x = -50 to -110
    // with the line at -90 it is 2/3. A path parallel to the cushion yields a itself.
    double t = std::abs(to - from) > 1e-9 ? (line - from) / (to - from) : 0.0;
    return a + (m - a) * t;
}

// Ball 0, the cue ball, is left out. The shuffle draws from the shared engine, so an extra call
// changes everything drawn after it.
std::vector<int> ShuffledBalls(Random& random) {
    std::vector<int> balls;
    for (int i = 1; i <= 15; ++i) balls.push_back(i);
    std::shuffle(balls.begin(), balls.end(), random.Engine());
    return balls;
}

}  // namespace banked::levelgen
