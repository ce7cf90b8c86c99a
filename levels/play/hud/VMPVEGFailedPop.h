#pragma once
// VMPVEGFailedPop: the pop of a level lost ("Panel_FailedPop", "Button_OK" and, while a life
// is left, "Button_Retry" beside it), bound to the progress record; showing it plays the pops'
// opening bounce. "TMP_Reason" says why the level was lost, from the rules' verdict.
#include <string>

#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEEnums.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

class VMPVEGFailedPop : public ui::VMBehaviour {
  public:
    // How far OK and Retry stand either side of the middle, in design pixels.
    static constexpr float kButtonOffset = 138.0f;

    void Show() override;
    // Writes why the level was lost into the pop's reason line.
    void ShowReason(RulerFailReason_G reason);
    // Retry shows beside OK, or OK stands alone in the middle.
    void OfferRetry(bool offered);

    const ui::TypeInfo* GetDataContactType() const override { return &ui::TypeOf<PVEInfo_G>(); }
    BANKED_VM(VMPVEGFailedPop, ui::VMBehaviour)
};

// The term that says a reason to the player ("{Level/FailReason_WrongPocket}").
std::string FailReasonText(RulerFailReason_G reason);

}  // namespace banked::levels
