#pragma once
// VMPVEGBuyChipPop: the level's pop for too few chips ("Panel_BuyChipPop"): the free chip pack
// the shop gives, "Button_BuyUseChip" to take it and "Button_Close"; showing it plays the pops'
// opening bounce.
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

class VMPVEGBuyChipPop : public ui::VMBehaviour {
  public:
    int chipCount = 0;  // the chips the pack grants

    void SetChipCount(int count);
    void Show() override;

    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMPVEGBuyChipPop, ui::VMBehaviour, BANKED_MEMBER(chipCount))
};

}  // namespace banked::levels
