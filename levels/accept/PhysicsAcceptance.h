#pragma once
// Whether the physics library takes every record of a layout. The library refuses a ball of
// radius 0, a cushion far off the table or a pocket without a mouth, and the table then plays
// on with its defaults in their place, so a level built on such records proves nothing.
#include <string>
#include <vector>

#include "core/model/PoolInfo.h"

namespace banked::levels {

// One line for each record the library refuses, in the order a table builds its world
// ("the physics library refuses ball 1 (mass -5, radius 0; ...)"); empty when it takes all.
std::vector<std::string> PhysicsRefusals(const core::PoolInfo& layout);

}  // namespace banked::levels
