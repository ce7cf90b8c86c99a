/*
 * Tests weighted picking in two steps: first with the draw handed in, so each expected slot is
 * exact, then with the generator making the draws, where only the frequencies can be checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/core/RandomSource.h"
#include "tests/CaseName.h"

namespace banked::engine {
namespace {

struct PickCase {
    std::vector<int> weights;
    std::int64_t r;
    std::optional<std::size_t> slot;
};
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << "r=" << c.r << " over " << c.weights.size() << " weights";
}

class WeightPickTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(WeightPickTest, FirstSlotWhoseRangeHoldsTheDraw) {
    const PickCase& c = GetParam();
    // Draws count from 1 up to the sum of the weights. For {3, 0, 1}, draws 1 to 3 fall in slot 0
    // and draw 4 in slot 2, as the zero weight has no range. An empty list has no slot to give.
    EXPECT_EQ(RandomSource::WeightPick(c.weights, c.r), c.slot);
}

INSTANTIATE_TEST_SUITE_P(Picks, WeightPickTest,
                         ::testing::Values(PickCase{{0, 10, 10}, 1, 1}, PickCase{{0, 10, 10}, 10, 1},
                                           PickCase{{0, 10, 10}, 11, 2}, PickCase{{0, 10, 10}, 20, 2},
                                           PickCase{{3, 0, 1}, 3, 0}, PickCase{{3, 0, 1}, 4, 2},
                                           PickCase{{0, 0, 0}, 1, 2},  // all zero: the last slot
                                           PickCase{{5}, 1, 0}, PickCase{{}, 1, std::nullopt}),
                         [](const auto& info) {
                             std::string weights = "weights";
                             for (int w : info.param.weights) weights += "_" + std::to_string(w);
                             return banked::testing::CaseName(weights, "draw", info.param.r);
                         });

TEST(RandomSourceTest, WeightRandomNeverPicksAZeroWeightBetweenOthers) {
    RandomSource::SetSeed(7);
    std::vector<int> weights{1, 0, 3};
    std::map<std::size_t, int> picks;
    for (int i = 0; i < 4000; ++i) ++picks[*RandomSource::WeightRandom(weights)];
    // count() looks without inserting, whereas picks[1] would add the key.
    EXPECT_EQ(picks.count(1), 0u);
    // A weight of 1 in 4 over 4000 draws expects 1000 picks. The standard deviation is about 27,
    // so 150 leaves wide room.
    EXPECT_NEAR(picks[0], 1000, 150);
    EXPECT_NEAR(picks[2], 3000, 150);
}

}  // namespace
}  // namespace banked::engine
