#pragma once
// Plane geometry on the table for laying out levels: points, the table's bed and pockets,
// and the tests a designer makes by eye (is this spot free, is this path clear of balls).
#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include "levels/model/PVEPoolInfo.h"

namespace banked::levelgen {

struct Vec {
    double x = 0, y = 0;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    Vec operator*(double k) const { return {x * k, y * k}; }
    double Dot(Vec o) const { return x * o.x + y * o.y; }
    double Length() const { return std::hypot(x, y); }
    Vec Unit() const {
        double l = Length();
        return l > 0 ? Vec{x / l, y / l} : Vec{1, 0};
    }
    Vec Rotated(double degrees) const;
};

double DegreesBetween(Vec a, Vec b);
double SegmentDistance(Vec a, Vec b, Vec p);

class Random {
  public:
    explicit Random(unsigned seed) : engine_(seed) {}
    double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine_); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    double Sign() { return Int(0, 1) ? 1.0 : -1.0; }
    bool Chance(double p) { return Real(0, 1) < p; }
    std::mt19937& Engine() { return engine_; }

  private:
    std::mt19937 engine_;
};

// One level's table while it is being laid out.
class Table {
  public:
    explicit Table(levels::PVEPoolInfo& level);

    int Radius() const { return radius_; }
    Vec Pocket(int idx) const;
    int PocketCount() const { return static_cast<int>(level_.holeInfos.size()); }
    // The unit direction from a pocket into the table along which an object ball can be lined
    // up, `spread` degrees either side of the pocket's own axis at most.
    Vec IntoTable(int pocket, double spreadDegrees, Random& random) const;
    // The pocket nearest to a point.
    int NearestPocket(Vec p) const;

    // Inside the bed by a ball and a margin, clear of every pocket mouth and every ball.
    bool Free(Vec p, double margin = 800) const;
    // No ball on the table other than those listed comes within a ball's width of the path.
    bool PathClear(Vec from, Vec to, std::initializer_list<int> except = {}) const;
    bool Inside(Vec p, double margin) const;

    // Puts ball idx on the table; false (nothing placed) when the spot is not free.
    bool Place(int idx, Vec p, double margin = 800);
    Vec Ball(int idx) const;
    // A spot for a blocker or a bystander: free and off every path given as pairs of points.
    bool PlaceAside(int idx, Random& random, const std::vector<std::pair<Vec, Vec>>& keepClear);
    // A blocker on the path from a to b, near the given share of the way along it.
    bool PlaceOnPath(int idx, Vec a, Vec b, double share);

    // The point mirrored in cushion c (0 left, 1 right, 2 bottom, 3 top) for a ball's centre.
    Vec Mirror(Vec p, int cushion) const;
    // Where the path from a to b's mirror meets cushion c.
    Vec CushionPoint(Vec a, Vec b, int cushion) const;
    bool NearAPocket(Vec p, double reach) const;

  private:
    levels::PVEPoolInfo& level_;
    int radius_;
};

// Ball numbers 1..15 in a random order, so levels do not all use the same colours.
std::vector<int> ShuffledBalls(Random& random);

}  // namespace banked::levelgen
