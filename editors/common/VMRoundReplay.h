#pragma once
// The replay panel both level editors show: "Round {current} of {total}" (`roundText`) and
// the buttons that close the replay and go to the previous and the next round.
#include <vector>

#include "ui/binding/VMBehaviour.h"

namespace banked::editors {

class VMRoundReplay : public banked::ui::VMBehaviour {
  public:
    int totalRoundCount = 0;
    int currentRoundCount = 0;

    std::vector<int> RoundText() const { return {currentRoundCount, totalRoundCount}; }
    void SetCurrentRoundCount(int n) {
        currentRoundCount = n;
        SetDirty("currentRoundCount");
        SetDirty("roundText");
    }
    void SetTotalRoundCount(int n) {
        totalRoundCount = n;
        SetDirty("totalRoundCount");
        SetDirty("roundText");
    }

    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMRoundReplay, banked::ui::VMBehaviour, BANKED_MEMBER(totalRoundCount),
              BANKED_MEMBER(currentRoundCount), BANKED_PROPERTY(roundText, RoundText))
};

}  // namespace banked::editors
