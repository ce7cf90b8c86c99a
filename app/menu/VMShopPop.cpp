/*
 * Takes both offers' figures, then refreshes the pop once.
 */
#include "app/menu/VMShopPop.h"

namespace banked::game {

void VMShopPop::SetOffers(int lifePriceChips, int freeChips) {
    lifePrice = lifePriceChips;
    chipCount = freeChips;
    refresh();
}

}  // namespace banked::game
