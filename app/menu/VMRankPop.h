#pragma once
// The rank pop: the player's own record: the level reached and the levels completed, wins
// and plays with the share won, and the day of the first play.
#include <string>

#include "app/menu/MenuPop.h"
#include "progression/PlayerInfo.h"

namespace banked::game {

class VMRankPop : public MenuPop {
  public:
    int currentLevelNumber = 0;
    int levelsCompleted = 0;
    int winCount = 0;
    int totalCount = 0;
    float winingRate = 1.0f;
    std::string winRateText;  // "-" before any play
    std::string createTimeString;

    void SetRecord(const progression::PlayerInfo& info, int levelNumber, const std::string& languageCode);

    BANKED_VM(VMRankPop, MenuPop, BANKED_MEMBER(currentLevelNumber), BANKED_MEMBER(levelsCompleted),
              BANKED_MEMBER(winCount), BANKED_MEMBER(totalCount), BANKED_MEMBER(winingRate),
              BANKED_MEMBER(winRateText), BANKED_MEMBER(createTimeString))
};

}  // namespace banked::game
