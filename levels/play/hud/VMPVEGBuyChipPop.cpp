/*
 * Stores the pack's chip count, marking it changed for its bindings, and activates the pop before
 * its opening bounce.
 */
#include "levels/play/hud/VMPVEGBuyChipPop.h"

#include "ui/pops/PopFrame.h"

namespace banked::levels {

void VMPVEGBuyChipPop::SetChipCount(int count) {
    chipCount = count;
    SetDirty("chipCount");
}

void VMPVEGBuyChipPop::Show() {
    ui::VMBehaviour::Show();
    ui::PlayPopOpen(GetGameObject());
}

}  // namespace banked::levels
