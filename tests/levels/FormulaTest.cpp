/*
 * Checks that ListRandom, in 300 draws from a fixed seed, returns each of three values at least
 * once, and returns nothing for an empty or null list.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "levels/progress/Formula.h"

namespace banked {
namespace {

TEST(FormulaTest, ListRandomCoversTheListAndRefusesAnEmptyOne) {
    Formula::SetSeed(11);
    std::vector<int> list{4, 5, 6};
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[*Formula::ListRandom(list)];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(Formula::ListRandom(std::vector<int>{}).has_value());
    EXPECT_FALSE(Formula::ListRandom<int>(nullptr).has_value());
}

}  // namespace
}  // namespace banked
