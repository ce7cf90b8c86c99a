#pragma once
// Brings a progress record read from a save back within the progress tables, so a damaged or
// hand-edited save cannot point the player at a level number the tables do not have.
#include <string>
#include <vector>

#include "levels/model/PVEConfig_G.h"

namespace banked::levels {

// The current level number within 1..levelCount, the played one within 0..levelCount, the
// reset count at least 0 (level numbers are left alone when there are no tables). Returns one
// line per repair ("currentLevelNumber -5 raised to 1"); empty when the record was in range.
std::vector<std::string> RepairPVEInfo(PVEInfo_G& info, int levelCount);

}  // namespace banked::levels
