/*
 * Clamps the numbers of a progress record in place through one helper, which adds a note for each
 * value it had to change.
 */
#include "levels/progress/PVEInfoRepair.h"

#include <algorithm>
#include <limits>

namespace banked::levels {
namespace {

void Clamp(int& value, int low, int high, const char* name, std::vector<std::string>& notes) {
    const int repaired = std::clamp(value, low, high);
    if (repaired == value) return;
    notes.push_back(std::string(name) + " " + std::to_string(value) +
                    (repaired > value ? " raised to " : " lowered to ") + std::to_string(repaired));
    value = repaired;
}

}  // namespace

std::vector<std::string> RepairPVEInfo(PVEInfo_G& info, int levelCount) {
    std::vector<std::string> notes;
    Clamp(info.resetCount, 0, std::numeric_limits<int>::max(), "resetCount", notes);
    // std::clamp needs low <= high, so the range 1..levelCount exists only when there is at least
    // one level. A played number of 0 matches no current number, so the level counts as not yet
    // played.
    if (levelCount > 0) {
        Clamp(info.currentLevelNumber, 1, levelCount, "currentLevelNumber", notes);
        Clamp(info.playedLevelNumber, 0, levelCount, "playedLevelNumber", notes);
    }
    return notes;
}

}  // namespace banked::levels
