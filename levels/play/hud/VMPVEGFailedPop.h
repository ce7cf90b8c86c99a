#pragma once
// VMPVEGFailedPop: the pop of a level lost ("Panel_FailedPop", "Button_OK"), bound
// to the progress record; showing it plays the pops' opening bounce.
#include "levels/model/PVEConfig_G.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

class VMPVEGFailedPop : public ui::VMBehaviour {
  public:
    void Show() override;

    const ui::TypeInfo* GetDataContactType() const override { return &ui::TypeOf<PVEInfo_G>(); }
    BANKED_VM(VMPVEGFailedPop, ui::VMBehaviour)
};

}  // namespace banked::levels
