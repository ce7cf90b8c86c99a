#pragma once
// The playing phase's machine over the level types; no state is registered for None.
#include "engine/fsm/StateMachine.h"
#include "levels/model/PVEEnums.h"

namespace banked::levels {

class PVESPlaying_G;

class PVEPlayingSM : public Game::Utils::FSM::StateMachine<PVELevelType, PVESPlaying_G> {
  public:
    explicit PVEPlayingSM(PVESPlaying_G* owner) { Initialize(owner); }
};

}  // namespace banked::levels
