#pragma once
// The two-player panel: the talk button (shown disabled: there is no opponent to talk to)
// and the menu button that leads back to the main menu.
#include "ui/binding/VMBehaviour.h"

namespace banked::game {

class VMPVP : public ui::VMBehaviour {
  public:
    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMPVP, ui::VMBehaviour)
};

// Builds "Panel_PVP" under a canvas, hidden.
VMPVP* BuildPVPPanel(engine::GameObject& canvas);

}  // namespace banked::game
