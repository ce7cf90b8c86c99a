#pragma once
// VMPVEGFailedPop: the pop of a level lost ("Panel_FailedPop", "Button_OK"), bound
// to the progress record; showing it plays the pops' opening bounce. "TMP_Reason" says why
// the level was lost, from the rules' verdict.
#include <string>

#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEEnums.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

class VMPVEGFailedPop : public ui::VMBehaviour {
  public:
    void Show() override;
    // Writes why the level was lost into the pop's reason line.
    void ShowReason(RulerFailReason_G reason);

    const ui::TypeInfo* GetDataContactType() const override { return &ui::TypeOf<PVEInfo_G>(); }
    BANKED_VM(VMPVEGFailedPop, ui::VMBehaviour)
};

// The term that says a reason to the player ("{Level/FailReason_WrongPocket}").
std::string FailReasonText(RulerFailReason_G reason);

}  // namespace banked::levels
