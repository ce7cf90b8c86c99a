#include "core/model/FixedPoint.h"

#include <gtest/gtest.h>
#include "tests/CaseName.h"

namespace banked::core {
namespace {

// A real value given in 16.16 steps (so 0.5 is half a step) and what each conversion makes of it.
struct ToFixedCase {
    const char* name;
    double steps;
    int floored;
    int rounded;
};

class ToFixed : public ::testing::TestWithParam<ToFixedCase> {};

TEST_P(ToFixed, FloorsOrRoundsAsNamed) {
    const double real = GetParam().steps / 65536.0;
    EXPECT_EQ(FloorToFixed(real), GetParam().floored);
    EXPECT_EQ(RoundToFixed(real), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ToFixed,
    ::testing::Values(
        ToFixedCase{"Zero", 0.0, 0, 0}, ToFixedCase{"One", 65536.0, 65536, 65536},
        ToFixedCase{"MinusOne", -65536.0, -65536, -65536}, ToFixedCase{"QuarterStep", 0.25, 0, 0},
        ToFixedCase{"MinusQuarterStep", -0.25, -1, 0}, ToFixedCase{"HalfStep", 0.5, 0, 1},
        ToFixedCase{"MinusHalfStep", -0.5, -1, -1}, ToFixedCase{"ThreeQuarterStep", 0.75, 0, 1},
        ToFixedCase{"MinusThreeQuarterStep", -0.75, -1, -1}, ToFixedCase{"OneAndAHalfSteps", 1.5, 1, 2},
        ToFixedCase{"MinusOneAndAHalfSteps", -1.5, -2, -2},
        // Halves go away from zero, not to the even neighbour.
        ToFixedCase{"TwoAndAHalfSteps", 2.5, 2, 3}, ToFixedCase{"MinusTwoAndAHalfSteps", -2.5, -3, -3},
        ToFixedCase{"AHairBelowZero", -1e-6, -1, 0},
        ToFixedCase{"AHairBelowOne", 65536.0 - 1e-6, 65535, 65536},
        ToFixedCase{"Large", 30000.0 * 65536.0 + 0.5, 1966080000, 1966080001},
        ToFixedCase{"LargeNegative", -30000.0 * 65536.0 - 0.5, -1966080001, -1966080001}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToFixed, TakesAFloatAsItIs) {
    // The diagonal of a unit square in float: 46340.95 steps.
    EXPECT_EQ(FloorToFixed(0.70710677f), 46340);
    EXPECT_EQ(RoundToFixed(0.70710677f), 46341);
    EXPECT_EQ(FloorToFixed(-0.70710677f), -46341);
    EXPECT_EQ(RoundToFixed(-0.70710677f), -46341);
}

class FromFixed : public ::testing::TestWithParam<int> {};

// Below 2^24 in magnitude a fixed value survives the trip through float, whichever way it is
// brought back.
TEST_P(FromFixed, ComesBackUnchanged) {
    const int fixed = GetParam();
    EXPECT_EQ(FloorToFixed(FixedToFloat(fixed)), fixed);
    EXPECT_EQ(RoundToFixed(FixedToFloat(fixed)), fixed);
}

INSTANTIATE_TEST_SUITE_P(Values, FromFixed,
                         ::testing::Values(0, 1, -1, 32768, -32768, 65535, 65536, -65536, 65537,
                                           (1 << 24) - 1, -((1 << 24) - 1)),
                         [](const auto& info) { return banked::testing::CaseName(info.param); });

TEST(FromFixed, OneIsOne) {
    EXPECT_EQ(FixedToFloat(65536), 1.0f);
    EXPECT_EQ(FixedToFloat(-32768), -0.5f);
    EXPECT_EQ(FixedToFloat(1), 1.0f / 65536.0f);
}

}  // namespace
}  // namespace banked::core
