#pragma once
// The two-player mode chooser: two players on this device, or one against the bot, easy, medium
// or hard. A match costs no life.
#include "app/menu/MenuPop.h"

namespace banked::game {

class VMPVPModePop : public MenuPop {
  public:
    BANKED_VM(VMPVPModePop, MenuPop)
};

}  // namespace banked::game
