#pragma once
// Assembly: the kept drafts become the shipped set. Each type's levels are split into three
// tiers (their quality) by the difficulty the solver measured, thirds from easiest to hardest;
// ids, texts and arrow guides are given; and the progress tables are written so that over the
// level numbers the pools' median difficulty rises with a breather now and then, and every
// level number draws from a pool of two or more levels.
#include <filesystem>
#include <vector>

#include "levels/model/PVEPoolInfo.h"

namespace banked::levelgen {

// Writes the levels and "Configs/PVEs/PVEConfig_1" under the resources root, replacing the
// levels there. False when the set cannot fill the tables.
bool Assemble(std::vector<levels::PVEPoolInfo> drafts, int levelNumbers);

}  // namespace banked::levelgen
