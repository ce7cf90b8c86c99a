#pragma once
// The level editor's replay panel: "Round {current} of {total}" and the buttons
// "Button_Close", "Button_Prev", "Button_Next".
#include <memory>

#include "levels/model/PVEPoolInfo.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::editors {

class VMPVEEditorVideo : public banked::ui::VMBehaviour {
  public:
    std::shared_ptr<levels::PVEPoolInfo> poolInfo;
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
    BANKED_VM(VMPVEEditorVideo, banked::ui::VMBehaviour, BANKED_MEMBER(totalRoundCount),
              BANKED_MEMBER(currentRoundCount), BANKED_PROPERTY(roundText, RoundText))
};

// The load panel: "Button_LoadOld", "Button_LoadPool", "Button_CreateNew".
class VMPVEEditorLoad : public banked::ui::VMBehaviour {
  public:
    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMPVEEditorLoad, banked::ui::VMBehaviour)
};

}  // namespace banked::editors
