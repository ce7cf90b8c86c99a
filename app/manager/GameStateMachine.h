#pragma once
// GameStateMachine: the top-level machine over the game's screens, owned by GameManager.
// Every change is written to the log with both state names, so a run can be followed from it.
#include "app/manager/GameStateId.h"
#include "engine/fsm/StateMachine.h"

namespace banked::frame {

class GameManager;

class GameStateMachine : public Game::Utils::FSM::StateMachine<GameStateId, GameManager> {
  public:
    explicit GameStateMachine(GameManager* owner) { Initialize(owner); }

    void ChangeState(GameStateId newStateId) override;
};

}  // namespace banked::frame
