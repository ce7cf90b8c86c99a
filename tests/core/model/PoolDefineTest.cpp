/*
 * Pins the conversion between world lengths and whole physics units, 13653 to one world unit, and
 * the ring radii made from a base and a scale.
 */
#include "core/model/PoolDefine.h"

#include <gtest/gtest.h>
#include "tests/CaseName.h"

namespace banked::core {
namespace {

TEST(PoolDefine, PhysicsPointIsShownAtWorldXAndZ) {
    EXPECT_FLOAT_EQ(PoolDefine::ToWorld(27306), 2.0f);
    EXPECT_FLOAT_EQ(PoolDefine::ToWorld(-13653), -1.0f);
}

struct ToPhysicsCase {
    float world;
    int physics;
};

class ToPhysics : public ::testing::TestWithParam<ToPhysicsCase> {};

// Half a world unit is 6826.5 physics units, so 0.5 gives 6826 and -0.5 gives -6827, where
// truncation would give -6826.
TEST_P(ToPhysics, RoundsTowardMinusInfinity) {
    EXPECT_EQ(PoolDefine::ToPhysics(GetParam().world), GetParam().physics);
}

INSTANTIATE_TEST_SUITE_P(Values, ToPhysics,
                         ::testing::Values(ToPhysicsCase{1.0f, 13653}, ToPhysicsCase{-1.0f, -13653},
                                           ToPhysicsCase{0.5f, 6826}, ToPhysicsCase{-0.5f, -6827},
                                           ToPhysicsCase{0.0f, 0}),
                         [](const auto& info) { return banked::testing::CaseName(info.param.world); });

// Index 2 gives 13926 at scale 1.5, so its base is 9284; indices 4 and -1 give 0.
TEST(PoolDefine, RingRadiusIsScaleTimesBase) {
    EXPECT_EQ(PoolDefine::CircleRadius(2, 1.5f), 13926);
    EXPECT_EQ(PoolDefine::CircleRadius(0, 1.0f), 2321);
    EXPECT_EQ(PoolDefine::CircleRadius(4, 1.0f), 0);
    EXPECT_EQ(PoolDefine::CircleRadius(-1, 1.0f), 0);
}

}  // namespace
}  // namespace banked::core
