/*
 * Raises negative counts in a player record to zero, in place, and reports what it changed.
 * RepairPlayerInfo sends its fields through AtLeastZero to Clamp, and they share one list of
 * notes, so an empty list means the record was left as it was. Logging and saving are left to the
 * caller.
 */
#include "progression/PlayerInfoRepair.h"

#include <algorithm>
#include <limits>

namespace banked::progression {
namespace {

// A value already in range adds no note. A life of -2 becomes 0 and adds "life -2 raised to 0".
void Clamp(int& value, int low, int high, const std::string& name, std::vector<std::string>& notes) {
    const int repaired = std::clamp(value, low, high);
    if (repaired == value) return;
    notes.push_back(name + " " + std::to_string(value) + (repaired > value ? " raised to " : " lowered to ") +
                    std::to_string(repaired));
    value = repaired;
}

void AtLeastZero(int& value, const std::string& name, std::vector<std::string>& notes) {
    Clamp(value, 0, std::numeric_limits<int>::max(), name, notes);
}

}  // namespace

std::vector<std::string> RepairPlayerInfo(PlayerInfo& info) {
    std::vector<std::string> notes;
    AtLeastZero(info.chip, "chip", notes);
    AtLeastZero(info.life, "life", notes);
    AtLeastZero(info.winCount, "winCount", notes);
    AtLeastZero(info.totalCount, "totalCount", notes);
    AtLeastZero(info.stagePassedCount, "stagePassedCount", notes);
    AtLeastZero(info.totalWinChipCount, "totalWinChipCount", notes);
    AtLeastZero(info.firstTryWinsCount, "firstTryWinsCount", notes);
    AtLeastZero(info.hitCount, "hitCount", notes);
    AtLeastZero(info.inHoleCount, "inHoleCount", notes);
    // A record without a reward list is passed over and stays without one.
    if (info.rewardInfos) {
        // A reward of a negative amount would take chips or lives away when claimed.
        for (auto& reward : *info.rewardInfos)
            AtLeastZero(reward.count, "count of reward '" + reward.id + "'", notes);
    }
    return notes;
}

}  // namespace banked::progression
