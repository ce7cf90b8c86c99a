#pragma once
// The difficulty curve of the level numbers: each number draws its level from one pool (of a
// type, a quality and a kind, as the progress tables say), so what a player can meet at that
// number is the range of the measured difficulties of the levels that pool lists. Levels
// without a measured difficulty are left out (and counted).
#include <memory>
#include <string>
#include <vector>

#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEPoolInfo.h"

namespace banked::levelsheet {

struct CurvePoint {
    int levelNumber = 0;  // from 1
    int typeNumber = 0;
    int quality = 0;
    std::string kind;
    int measured = 0;                            // levels of the pool with a measured difficulty
    int unmeasured = 0;                          // and without
    double lowest = 0, median = 0, highest = 0;  // of the measured ones; 0 when there are none
};

std::vector<CurvePoint> DifficultyCurve(const levels::PVEConfig_G& tables,
                                        const std::vector<std::shared_ptr<levels::PVEPoolInfo>>& levels);

}  // namespace banked::levelsheet
