#pragma once
// The start phase's machine over the level types; no state is registered for None.
#include "engine/fsm/StateMachine.h"
#include "levels/model/PVEEnums.h"

namespace banked::levels {

class PVESStart_G;

class PVEStartSM : public Game::Utils::FSM::StateMachine<PVELevelType, PVESStart_G> {
  public:
    explicit PVEStartSM(PVESStart_G* owner) { Initialize(owner); }
};

}  // namespace banked::levels
