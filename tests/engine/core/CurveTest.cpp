/*
 * Curves and gradients are sampled before, at, between and beyond their keys to check blending and
 * the held end values.
 */
#include "engine/core/Curve.h"

#include <gtest/gtest.h>

namespace banked::engine {
namespace {

TEST(AnimationCurve, HoldsEndValuesAndPassesThroughKeys) {
    AnimationCurve curve({{0, 0}, {0.5f, 2}, {1, 1}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 1);
}

TEST(AnimationCurve, LinearAndEaseInOutMidpoints) {
    // A quarter of the way from 2 to 4 is 2 + 0.25 * 2 = 2.5.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(2, 4).Evaluate(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut().Evaluate(0.5f), 0.5f);
    EXPECT_LT(AnimationCurve::EaseInOut().Evaluate(0.1f), 0.1f) << "slow start";
}

TEST(AnimationCurve, EmptyCurveIsZero) { EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f); }

TEST(Gradient, BlendsBetweenKeys) {
    // Alpha blends like the other channels: halfway between 255 and 55 is 155.
    Gradient g({{0, Color{0, 0, 0, 255}}, {1, Color{200, 100, 0, 55}}});
    EXPECT_EQ(g.Evaluate(0.5f), (Color{100, 50, 0, 155}));
    EXPECT_EQ(g.Evaluate(2), (Color{200, 100, 0, 55}));
}

}  // namespace
}  // namespace banked::engine
