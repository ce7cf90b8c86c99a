/*
 * Ranks the pools by median difficulty and spreads them evenly over the level numbers, with a
 * regular step back.
 */
#include "tools/levelgen/LevelNumbers.h"

#include <algorithm>

namespace banked::levelgen {

std::vector<levels::PVELevelRandomInfo> LayOutLevelNumbers(std::vector<RankedPool> pools, int levelNumbers) {
    std::vector<levels::PVELevelRandomInfo> numbers;
    if (pools.empty()) return numbers;
    std::stable_sort(pools.begin(), pools.end(), [](const RankedPool& a, const RankedPool& b) {
        return a.medianDifficulty < b.medianDifficulty;
    });
    for (int n = 0; n < levelNumbers; ++n) {
        // With 4 pools and 12 numbers, n = 5 gives 20 / 12 = 1, then steps back to pool 0.
        std::size_t at = static_cast<std::size_t>(n) * pools.size() / static_cast<std::size_t>(levelNumbers);
        if (n % 3 == 2 && at > 0) --at;
        numbers.push_back({pools[at].pool.type, pools[at].pool.tier, pools[at].pool.kind});
    }
    return numbers;
}

}  // namespace banked::levelgen
