#include "levels/play/hud/VMPVEGFailedPop.h"

#include "ui/pops/PopFrame.h"

namespace banked::levels {

void VMPVEGFailedPop::Show() {
    ui::VMBehaviour::Show();
    ui::PlayPopOpen(GetGameObject());
}

}  // namespace banked::levels
