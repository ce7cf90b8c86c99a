/*
 * Copies the player's record into the fields the rank pop binds, working out rate and date on the
 * way.
 */
#include "app/menu/VMRankPop.h"

#include <algorithm>

#include "app/menu/PlayerRecordFigures.h"

namespace banked::game {

void VMRankPop::SetRecord(const progression::PlayerInfo& info, int levelNumber,
                          const std::string& languageCode) {
    // Level 8 shows 7 levels completed; level 0 is clamped to 0 instead of -1.
    currentLevelNumber = levelNumber;
    // The player stands on the first level not yet completed.
    levelsCompleted = std::max(0, levelNumber - 1);
    winCount = info.winCount;
    totalCount = info.totalCount;
    winingRate = WiningRate(info.winCount, info.totalCount);
    winRateText = WinRateText(info.winCount, info.totalCount);
    createTimeString = CreateTimeString(info.createTime, languageCode);
    refresh();
}

}  // namespace banked::game
