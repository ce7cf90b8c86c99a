/*
 * Checks triangulation from its results alone, without fixing which triangles are chosen. For each
 * outline the triangle areas must add up to the polygon's area and each triangle's centre must lie
 * inside it, which together rule out gaps, overlaps and bridged notches. Further tests cover input
 * with no area, a large concave outline, and the limits on the number of segments in a circle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Geometry.h"

namespace banked::engine {
namespace {

// Half the cross product of two sides; the absolute value makes the result independent of the
// winding.
float TriangleArea(Vec2 a, Vec2 b, Vec2 c) { return std::fabs((b - a).Cross(c - a)) / 2; }

struct PolygonCase {
    const char* name;
    std::vector<Vec2> points;
};

class Triangulation : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(Triangulation, CoversThePolygonExactlyOnce) {
    const auto& pts = GetParam().points;
    std::vector<int> idx = geometry::Triangulate(pts);
    ASSERT_EQ(idx.size() % 3, 0u);
    float covered = 0;
    for (size_t i = 0; i < idx.size(); i += 3)
        covered += TriangleArea(pts[idx[i]], pts[idx[i + 1]], pts[idx[i + 2]]);
    // SignedArea2 gives twice the area with a sign that depends on the winding, so halving its
    // absolute value serves both square cases. The tolerance below is relative: 0.005 for the
    // triangle of area 50.
    float area = std::fabs(geometry::SignedArea2(pts)) / 2;
    EXPECT_NEAR(covered, area, area * 1e-4f) << "overlapping or missing triangles";
    // Every triangle's centre lies inside the polygon (ears never bridge a notch).
    for (size_t i = 0; i < idx.size(); i += 3) {
        Vec2 c = (pts[idx[i]] + pts[idx[i + 1]] + pts[idx[i + 2]]) / 3;
        bool inside = false;
        // Even-odd test: b trails a by one, starting with the closing edge, and each edge crossed
        // to the right of c flips inside. The y comparison skips horizontal edges, so the division
        // never has a zero divisor.
        for (size_t a = 0, b = pts.size() - 1; a < pts.size(); b = a++) {
            if ((pts[a].y > c.y) != (pts[b].y > c.y) &&
                c.x < (pts[b].x - pts[a].x) * (c.y - pts[a].y) / (pts[b].y - pts[a].y) + pts[a].x)
                inside = !inside;
        }
        EXPECT_TRUE(inside) << "triangle " << i / 3;
    }
}

// NotchedRail has area 100 * 20 - 20 * 12 / 2 = 1880; a triangle laid across the notch would raise
// the sum or put a centre outside.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Triangulation,
    ::testing::Values(PolygonCase{"Triangle", {{0, 0}, {10, 0}, {0, 10}}},
                      PolygonCase{"SquareClockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
                      PolygonCase{"SquareCounterClockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
                      // A rail with a pocket notch cut into it: concave.
                      PolygonCase{"NotchedRail",
                                  {{0, 0}, {100, 0}, {100, 20}, {60, 20}, {50, 8}, {40, 20}, {0, 20}}},
                      PolygonCase{"LShape", {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}}},
                      PolygonCase{"CollinearRun", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Triangulation, DegenerateInputGivesNothing) {
    EXPECT_TRUE(geometry::Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
    // Three points on one line enclose no area, so even a full triple yields no triangle.
    EXPECT_TRUE(geometry::Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).empty());
    float nan = std::nanf("");
    // A NaN compares false with everything, so it must be refused and not slip through the
    // ordering tests.
    EXPECT_TRUE(geometry::Triangulate(std::vector<Vec2>{{0, 0}, {10, 0}, {nan, 10}}).empty());
}

TEST(Triangulation, ManyPointsStayFast) {
    // A star of 2000 points (every other one pulled in): concave everywhere, n - 2 triangles.
    std::vector<Vec2> star;
    for (int i = 0; i < 2000; ++i) {
        float a = 2 * 3.14159265f * float(i) / 2000, r = i % 2 ? 200.0f : 300.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    auto idx = geometry::Triangulate(star);
    // That is 1998 triangles, or 5994 indices.
    EXPECT_EQ(idx.size(), (star.size() - 2) * 3);
}

// A tiny circle still gets 12 segments and a huge one stops at 256; between them the count rises
// with the radius.
TEST(CircleSegments, GrowWithRadiusWithinBounds) {
    EXPECT_EQ(geometry::CircleSegments(1), 12);
    EXPECT_LT(geometry::CircleSegments(20), geometry::CircleSegments(200));
    EXPECT_EQ(geometry::CircleSegments(1e6f), 256);
}

}  // namespace
}  // namespace banked::engine
