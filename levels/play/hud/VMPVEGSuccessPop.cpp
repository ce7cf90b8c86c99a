/*
 * Shows the won-level pop, then plays the opening bounce on it.
 */
#include "levels/play/hud/VMPVEGSuccessPop.h"

#include "ui/pops/PopFrame.h"

namespace banked::levels {

void VMPVEGSuccessPop::Show() {
    ui::VMBehaviour::Show();
    ui::PlayPopOpen(GetGameObject());
}

}  // namespace banked::levels
