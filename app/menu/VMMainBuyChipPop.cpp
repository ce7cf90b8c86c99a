/*
 * Stores the chip count and marks its one field for updating.
 */
#include "app/menu/VMMainBuyChipPop.h"

namespace banked::game {

void VMMainBuyChipPop::SetChipCount(int count) {
    chipCount = count;
    SetDirty("chipCount");
}

}  // namespace banked::game
