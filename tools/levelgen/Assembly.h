#pragma once
// Assembly: the kept drafts become the shipped set. Each level's tier (its quality) comes
// from the difficulty the solver measured; ids, texts and arrow guides are given; and the
// progress tables are written so that over the level numbers the difficulty rises with a
// breather now and then, and every level number has a pool of two or more levels to draw from.
#include <filesystem>
#include <vector>

#include "levels/model/PVEPoolInfo.h"

namespace banked::levelgen {

// Writes the levels and "Configs/PVEs/PVEConfig_1" under the resources root, replacing the
// levels there. False when the set cannot fill the tables.
bool Assemble(std::vector<levels::PVEPoolInfo> drafts, int levelNumbers);

}  // namespace banked::levelgen
