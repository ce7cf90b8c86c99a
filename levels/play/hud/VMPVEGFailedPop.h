#pragma once
// VMPVEGFailedPop: the pop of a level lost ("Panel_FailedPop", "Button_OK" and, while a life
// is left, "Button_Retry" beside it), bound to the progress record; showing it plays the pops'
// opening bounce.
#include "levels/model/PVEConfig_G.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

class VMPVEGFailedPop : public ui::VMBehaviour {
  public:
    // How far OK and Retry stand either side of the middle, in design pixels.
    static constexpr float kButtonOffset = 138.0f;

    void Show() override;
    // Retry shows beside OK, or OK stands alone in the middle.
    void OfferRetry(bool offered);

    const ui::TypeInfo* GetDataContactType() const override { return &ui::TypeOf<PVEInfo_G>(); }
    BANKED_VM(VMPVEGFailedPop, ui::VMBehaviour)
};

}  // namespace banked::levels
