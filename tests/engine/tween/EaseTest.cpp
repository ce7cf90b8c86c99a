/*
 * Checks the easing curves by evaluating them at chosen times and comparing with exact ends,
 * values worked out by hand and general shape. One list of curves feeds the tests that hold for
 * all of them: the ends, clamping and the name lookup in both directions. Smaller tables then pin
 * single values and the halfway point of the in-out curves, and plain tests cover elastic
 * overshoot, the unset curve, the back parameter and unknown names.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include "tests/CaseName.h"

namespace banked::engine {
namespace {

// Kept by hand: a new curve gets none of the shared checks until it is added here. Unset is left
// out and has its own test.
constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

class EaseEnds : public ::testing::TestWithParam<Ease> {};

// An exponential curve does not reach its ends by formula alone: 2^(10 * (0 - 1)) is about
// 0.00098, far outside this tolerance.
TEST_P(EaseEnds, StartAtZeroEndAtOne) {
    EXPECT_NEAR(EvaluateEase(GetParam(), 0.0f), 0.0f, 1e-6f) << EaseName(GetParam());
    EXPECT_NEAR(EvaluateEase(GetParam(), 1.0f), 1.0f, 1e-6f) << EaseName(GetParam());
}

// Without clamping, InQuad at -0.5 would give 0.25 instead of 0.
TEST_P(EaseEnds, InputOutsideTheUnitRangeIsClamped) {
    EXPECT_FLOAT_EQ(EvaluateEase(GetParam(), -0.5f), EvaluateEase(GetParam(), 0.0f));
    EXPECT_FLOAT_EQ(EvaluateEase(GetParam(), 1.5f), EvaluateEase(GetParam(), 1.0f));
}

// The lookup returns an optional, so a name it does not know fails the comparison too.
TEST_P(EaseEnds, NameRoundTrips) { EXPECT_EQ(EaseFromName(EaseName(GetParam())), GetParam()); }

INSTANTIATE_TEST_SUITE_P(AllCurves, EaseEnds, ::testing::ValuesIn(kAll),
                         [](const auto& info) { return std::string(EaseName(info.param)); });

struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

class EaseMidpoints : public ::testing::TestWithParam<Midpoint> {};

TEST_P(EaseMidpoints, KnownValue) {
    const Midpoint& m = GetParam();
    EXPECT_NEAR(EvaluateEase(m.ease, m.t), m.expected, 1e-4f) << EaseName(m.ease) << " at " << m.t;
}

// Out curves mirror in curves, as 1 - in(1 - t): InBounce 0.234375 and OutBounce 0.765625 add up
// to 1. InBack is 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975.
INSTANTIATE_TEST_SUITE_P(
    Known, EaseMidpoints,
    ::testing::Values(Midpoint{Ease::Linear, 0.25f, 0.25f}, Midpoint{Ease::InQuad, 0.5f, 0.25f},
                      Midpoint{Ease::OutQuad, 0.5f, 0.75f}, Midpoint{Ease::InOutQuad, 0.25f, 0.125f},
                      Midpoint{Ease::InCubic, 0.5f, 0.125f}, Midpoint{Ease::OutCubic, 0.5f, 0.875f},
                      Midpoint{Ease::InQuart, 0.5f, 0.0625f}, Midpoint{Ease::InQuint, 0.5f, 0.03125f},
                      Midpoint{Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
                      Midpoint{Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
                      Midpoint{Ease::InExpo, 0.5f, 0.03125f}, Midpoint{Ease::OutExpo, 0.5f, 0.96875f},
                      Midpoint{Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
                      Midpoint{Ease::OutBounce, 0.5f, 0.765625f}, Midpoint{Ease::InBounce, 0.5f, 0.234375f},
                      // Back dips below zero before it rises: the classic overshoot 1.70158.
                      Midpoint{Ease::InBack, 0.5f, -0.0876975f}, Midpoint{Ease::OutBack, 0.5f, 1.0876975f}),
    [](const auto& info) {
        // The time keeps names distinct if a curve is listed twice. GoogleTest names cannot hold
        // the dot of 0.25, hence the helper.
        return banked::testing::CaseName(EaseName(info.param.ease), "at", info.param.t);
    });

// Symmetric in-out curves pass through the middle point.
class EaseSymmetric : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseSymmetric, HalfwayIsHalf) { EXPECT_NEAR(EvaluateEase(GetParam(), 0.5f), 0.5f, 1e-5f); }

INSTANTIATE_TEST_SUITE_P(InOut, EaseSymmetric,
                         ::testing::Values(Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic,
                                           Ease::InOutQuart, Ease::InOutQuint, Ease::InOutExpo,
                                           Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce,
                                           Ease::InOutElastic),
                         [](const auto& info) { return banked::testing::CaseName(EaseName(info.param)); });

TEST(Ease, OutElasticOvershootsThenSettles) {
    float peak = 0.0f;
    // Samples 0.01 to 0.99, leaving out the ends, where the value is fixed.
    for (int i = 1; i < 100; ++i) peak = std::max(peak, EvaluateEase(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(peak, 1.0f);
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.99f), 1.0f, 0.01f);
}

TEST(Ease, UnsetIsTheDefaultCurve) {
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Unset, 0.3f), EvaluateEase(kDefaultEase, 0.3f));
}

TEST(Ease, BackOvershootParameterChangesTheDip) {
    const float gentle = EvaluateEase(Ease::InBack, 0.3f, EaseParams{0.5f});
    const float strong = EvaluateEase(Ease::InBack, 0.3f, EaseParams{3.0f});
    EXPECT_GT(gentle, strong);
}

// An unknown name gives no value at all, so a caller can tell a misspelling from a real curve.
TEST(Ease, UnknownNameIsRefused) { EXPECT_FALSE(EaseFromName("OutWobble").has_value()); }

}  // namespace
}  // namespace banked::engine
