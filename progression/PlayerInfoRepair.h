#pragma once
// Brings a player record read from a save back into the range the game's rules keep it in,
// so a hand-edited or damaged save cannot hand out negative chips or lives. Every value the
// game itself saves is in range: lives above five (bought or granted beyond the refills) stay.
#include <string>
#include <vector>

#include "progression/PlayerInfo.h"

namespace banked::progression {

// Chips, lives, statistics and reward amounts at least 0. Returns one line per repair
// ("chip -5 raised to 0"); empty when the record was in range.
std::vector<std::string> RepairPlayerInfo(PlayerInfo& info);

}  // namespace banked::progression
