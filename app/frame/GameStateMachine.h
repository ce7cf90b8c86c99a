#pragma once
// GameStateMachine: the top-level machine over the game's screens, owned by GameManager.
#include "app/frame/GameStateId.h"
#include "engine/fsm/StateMachine.h"

namespace banked::frame {

class GameManager;

class GameStateMachine : public Game::Utils::FSM::StateMachine<GameStateId, GameManager> {
  public:
    explicit GameStateMachine(GameManager* owner) { Initialize(owner); }
};

}  // namespace banked::frame
