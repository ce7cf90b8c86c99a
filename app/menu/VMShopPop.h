#pragma once
// The shop pop: the two offers the game has, a life for chips and free chips; each opens its
// own pop. A click beside the offers (on the pop's backdrop) closes it.
#include "app/menu/MenuPop.h"

namespace banked::game {

class VMShopPop : public MenuPop {
  public:
    int lifePrice = 0;
    int chipCount = 0;

    void SetOffers(int lifePriceChips, int freeChips);

    BANKED_VM(VMShopPop, MenuPop, BANKED_MEMBER(lifePrice), BANKED_MEMBER(chipCount))
};

}  // namespace banked::game
