#pragma once
// The buy-chip pop: the free chip pack the game gives (for an advert, none being shown).
#include "app/menu/MenuPop.h"

namespace banked::game {

class VMMainBuyChipPop : public MenuPop {
  public:
    int chipCount = 0;  // the chips the product's reward grants

    void SetChipCount(int count);

    BANKED_VM(VMMainBuyChipPop, MenuPop, BANKED_MEMBER(chipCount))
};

}  // namespace banked::game
