#pragma once
// VMPVEGSuccessPop: the pop of a level won ("Panel_SuccessPop", "Button_OK"), bound
// to the progress record; showing it plays the pops' opening bounce.
#include "levels/model/PVEConfig_G.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

class VMPVEGSuccessPop : public ui::VMBehaviour {
  public:
    void Show() override;

    const ui::TypeInfo* GetDataContactType() const override { return &ui::TypeOf<PVEInfo_G>(); }
    BANKED_VM(VMPVEGSuccessPop, ui::VMBehaviour)
};

}  // namespace banked::levels
