#pragma once
// The level numbers the player meets, each drawn from one pool (a level type and tier, and in
// tables whose pools are one kind of shot each, that kind). The
// pools go from the easiest median difficulty to the hardest, each for an equal stretch of
// numbers, and every third number steps back one pool, a breather.
#include <compare>
#include <string>
#include <vector>

#include "levels/model/PVEConfig_G.h"

namespace banked::levelgen {

struct PoolKey {
    int type = 0;      // PVELevelType
    int tier = 0;      // the pool's quality
    std::string kind;  // the pool's kind of shot; "" in tables whose pools have none
    auto operator<=>(const PoolKey&) const = default;
};

struct RankedPool {
    double medianDifficulty = 0;
    PoolKey pool;
};

// Level number n + 1 is entry n.
std::vector<levels::PVELevelRandomInfo> LayOutLevelNumbers(std::vector<RankedPool> pools, int levelNumbers);

}  // namespace banked::levelgen
