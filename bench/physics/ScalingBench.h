#pragma once
// How our tick's cost grows with the balls in play: time per tick by the number of balls moving
// during it on the standard table, and per tick of whole breaks with 16, 46 and 106 balls on a
// table three times the size.
#include <nlohmann/json.hpp>

namespace bench {

void PrintScaling(const nlohmann::json& standardTable);

}  // namespace bench
