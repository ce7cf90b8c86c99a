// The table layout editor's shapes: the meshes they build from their fields.
#include <gtest/gtest.h>

#include <set>

#include "editors/table/CircleRenderer.h"
#include "editors/table/UILineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace banked::editors {
namespace {

// The scene owns the shapes that Make returns, so the pointers stay valid until the test ends and
// are never deleted here.
class MeshTest : public ::testing::Test {
  protected:
    // Each call creates a new object, so shapes made within one loop share no state.
    template <typename T>
    T* Make() {
        return scene.CreateGameObject("shape")->AddComponent<T>();
    }
    engine::Scene scene{"mesh-test"};
};

// The corners come from float arithmetic, so they are compared with a small tolerance. A NaN fails
// as well.
void ExpectNear(engine::Vec2 a, engine::Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST_F(MeshTest, TwoPointLineIsOneQuadOfItsThickness) {
    // The line runs along +x, so its corners lie half the thickness, 4 / 2 = 2, below and above
    // it. The two triangles 0-1-3 and 3-2-0 share the diagonal from 0 to 3.
    auto* line = Make<UILineRenderer>();
    line->points = {{0, 0}, {10, 0}};
    line->thickness = 4;
    const UIMesh& mesh = line->GetMesh();
    ASSERT_EQ(mesh.positions.size(), 4u);
    ExpectNear(mesh.positions[0], {0, -2});  // right of the direction
    ExpectNear(mesh.positions[1], {0, 2});
    ExpectNear(mesh.positions[2], {10, -2});
    ExpectNear(mesh.positions[3], {10, 2});
    EXPECT_EQ(mesh.indices, (std::vector<int>{0, 1, 3, 3, 2, 0}));
}

// Two equal points give no direction to offset the corners from. All four must land on the point
// itself, and the quad keeps its usual number of vertices and triangles.
TEST_F(MeshTest, CoincidentPointsMakeADegenerateQuadThere) {
    auto* line = Make<UILineRenderer>();
    line->points = {{5, 5}, {5, 5}};
    line->thickness = 4;
    const UIMesh& mesh = line->GetMesh();
    ASSERT_EQ(mesh.positions.size(), 4u);
    for (engine::Vec2 p : mesh.positions) ExpectNear(p, {5, 5});
    EXPECT_EQ(mesh.TriangleCount(), 2);
}

TEST_F(MeshTest, EverySegmentOfALongerLineIsDrawnFromItsOwnVertices) {
    auto* line = Make<UILineRenderer>();
    line->points = {{0, 0}, {10, 0}, {10, 10}};
    const UIMesh& mesh = line->GetMesh();
    // Three points make two segments of 4 vertices and 2 triangles each: 8 and 4 in all. The
    // corner at (10, 0) is therefore emitted once for each segment, not shared.
    ASSERT_EQ(mesh.positions.size(), 8u);
    ASSERT_EQ(mesh.TriangleCount(), 4);
    // The second segment's triangles use vertices 4..7 only.
    const std::set<int> second(mesh.indices.begin() + 6, mesh.indices.end());
    EXPECT_EQ(second, (std::set<int>{4, 5, 6, 7}));
}

TEST_F(MeshTest, SetPositionOnlyMovesExistingPoints) {
    struct Case {
        int index;
        bool moves;
    };
    // Index 2 is the first one past the two points and -1 lies before them; neither may add a
    // point nor mark the line for rebuilding.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{7, false}, Case{-1, false}}) {
        auto* line = Make<UILineRenderer>();
        line->points = {{0, 0}, {1, 1}};
        // Building the mesh clears the dirty mark left by setting up the line, so IsDirty below
        // tells of SetPosition alone.
        line->GetMesh();
        line->SetPosition(c.index, 9, 9);
        EXPECT_EQ(line->points.size(), 2u) << "index " << c.index;
        EXPECT_EQ(line->IsDirty(), c.moves) << "index " << c.index;
        if (c.moves) ExpectNear(line->points[static_cast<std::size_t>(c.index)], {9, 9});
    }
}

TEST_F(MeshTest, RingIsClosedOnlyWhenFull) {
    struct Case {
        float fill;
        int segments;
        int vertices;
        int triangles;
        bool closed;
    };
    // Every step gives an inner and an outer vertex, and two neighbouring steps are joined by two
    // triangles. Half of 8 segments is 4 steps: 8 vertices and 3 * 2 = 6 triangles. The full ring
    // has 7 * 2 = 14, plus 2 that close it.
    const Case cases[] = {
        {1.0f, 8, 16, 16, true},  // 7 steps of two, and the two closing triangles
        {0.5f, 8, 8, 6, false},   // half the ring: its ends stay open
        {0.0f, 8, 0, 0, false},
        {1.0f, 0, 0, 0, false},  // no segments: nothing, not a division by zero
    };
    for (const Case& c : cases) {
        auto* ring = Make<CircleRenderer>();
        ring->radius = 10;
        ring->thickness = 2;
        ring->segements = c.segments;
        ring->fillPercent = c.fill;
        const UIMesh& mesh = ring->GetMesh();
        EXPECT_EQ(static_cast<int>(mesh.positions.size()), c.vertices)
            << "fill " << c.fill << " segments " << c.segments;
        EXPECT_EQ(mesh.TriangleCount(), c.triangles) << "fill " << c.fill << " segments " << c.segments;
        // A closed ring has a triangle joining the last step to vertex 0 and 1.
        bool joinsEnds = false;
        for (int t = 0; t + 2 < static_cast<int>(mesh.indices.size()); t += 3) {
            std::set<int> tri(mesh.indices.begin() + t, mesh.indices.begin() + t + 3);
            // Vertex 2 * segments - 1 is the last outer one and vertex 1 the first. With 8
            // segments that is 15 and 1, which only a closing triangle can hold together, since
            // the others join neighbouring steps.
            if (tri.count(2 * c.segments - 1) && tri.count(1)) joinsEnds = true;
        }
        EXPECT_EQ(joinsEnds, c.closed) << "fill " << c.fill;
    }
}

// The thickness is split evenly about the radius: 10 - 1 = 9 inside and 10 + 1 = 11 outside. Even
// vertices are inner, odd ones outer. With 4 segments a step is a quarter turn, so vertex 3 lies
// at (3, 4 + 11).
TEST_F(MeshTest, RingVerticesLieOnItsInnerAndOuterRadius) {
    auto* ring = Make<CircleRenderer>();
    ring->center = {3, 4};
    ring->radius = 10;
    ring->thickness = 2;
    ring->segements = 4;
    const UIMesh& mesh = ring->GetMesh();
    ASSERT_EQ(mesh.positions.size(), 8u);
    ExpectNear(mesh.positions[0], {12, 4});  // inner at angle 0
    ExpectNear(mesh.positions[1], {14, 4});  // outer at angle 0
    ExpectNear(mesh.positions[3], {3, 15});  // outer at a quarter turn, counter-clockwise
    EXPECT_FLOAT_EQ(ring->innerRadius, 9);
    EXPECT_FLOAT_EQ(ring->outerRadius, 11);
}

TEST_F(MeshTest, DiscIsARingWithItsInnerVerticesAtTheCentreAlwaysClosed) {
    auto* disc = Make<BallRenderer>();
    disc->center = {1, 2};
    disc->radius = 5;
    disc->segements = 6;
    const UIMesh& mesh = disc->GetMesh();
    ASSERT_EQ(mesh.positions.size(), 12u);
    // Steps by two to visit the inner vertices, which have the even indices.
    for (std::size_t i = 0; i < mesh.positions.size(); i += 2) ExpectNear(mesh.positions[i], {1, 2});
    // 5 joins between steps and the closing one, two triangles each. With both inner corners of a
    // join at the centre, one of its two triangles has no area, but it is still counted.
    EXPECT_EQ(mesh.TriangleCount(), 12);
}

TEST(MeshColour, ChannelsAreClampedAndRounded) {
    struct Case {
        float value;
        int byte;
    };
    // Values outside 0 to 1 are clamped before scaling by 255. The last three tell rounding from
    // truncation: 127.5 gives 128, 63.75 gives 64 and about 25.5 gives 26, where cutting off would
    // give 127, 63 and 25.
    const Case cases[] = {{0.0f, 0},   {1.0f, 255}, {-0.5f, 0}, {2.0f, 255},
                          {0.5f, 128}, {0.25f, 64}, {0.1f, 26}};
    for (const Case& c : cases) EXPECT_EQ(ColorChannel8(c.value), c.byte) << c.value * 255;
}

}  // namespace
}  // namespace banked::editors
