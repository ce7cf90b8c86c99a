#pragma once
// The two-player mode's phase machine, owned by GamePVP.
#include "app/pvp/PVPStateId.h"
#include "engine/fsm/StateMachine.h"

namespace banked::game {

class GamePVP;

class PVPStateMachine : public Game::Utils::FSM::StateMachine<PVPStateId, GamePVP> {
  public:
    explicit PVPStateMachine(GamePVP* owner) { Initialize(owner); }
};

}  // namespace banked::game
