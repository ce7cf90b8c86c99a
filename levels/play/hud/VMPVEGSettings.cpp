/*
 * Shows the settings pop, then plays the opening bounce on it.
 */
#include "levels/play/hud/VMPVEGSettings.h"

#include "ui/pops/PopFrame.h"

namespace banked::levels {

void VMPVEGSettings::Show() {
    ui::VMBehaviour::Show();
    ui::PlayPopOpen(GetGameObject());
}

}  // namespace banked::levels
