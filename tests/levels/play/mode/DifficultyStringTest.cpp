// The difficulty names the analytics events carry.
#include <gtest/gtest.h>

#include "levels/play/mode/PVE_G.h"

namespace banked::levels {
namespace {

TEST(DifficultyString, NamesTheFourDifficultiesAndNothingElse) {
    const std::pair<int, const char*> cases[] = {
        {0, "Easy"}, {1, "Challenge"}, {2, "Hard"}, {3, "Legendary"}, {4, ""}, {-1, ""}, {1000, ""},
    };
    for (const auto& [defficulty, name] : cases)
        EXPECT_EQ(PVE_G::DefficultyStringOf(defficulty), name) << defficulty;
}

}  // namespace
}  // namespace banked::levels
