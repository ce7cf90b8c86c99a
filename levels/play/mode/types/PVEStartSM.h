#pragma once
// The start phase's machine over the level types; no state is registered for None.
#include "engine/fsm/StateMachine.h"
#include "levels/model/PVEEnums.h"

namespace banked::levels {

class PVEPhaseHost_G;

class PVEStartSM : public Game::Utils::FSM::StateMachine<PVELevelType, PVEPhaseHost_G> {
  public:
    explicit PVEStartSM(PVEPhaseHost_G* owner) { Initialize(owner); }
};

}  // namespace banked::levels
