/*
 * Shows the pop through the base class, then plays the shared opening animation.
 */
#include "levels/play/mode/guide/VMPVEGGuideResetTipsPop.h"

#include "ui/pops/PopFrame.h"

namespace banked::levels {

void VMPVEGGuideResetTipsPop::Show() {
    ui::VMBehaviour::Show();
    ui::PlayPopOpen(GetGameObject());
}

}  // namespace banked::levels
