/*
 * Logs each state change, then leaves the change itself to the base class.
 */
#include "app/manager/GameStateMachine.h"

#include <string>

#include "engine/core/Log.h"

namespace banked::frame {

void GameStateMachine::ChangeState(GameStateId newStateId) {
    // Comes first, because afterwards the current id would no longer be the old one.
    LogInfo("GameState",
            std::string(GameStateIdName(GetCurrentStateId())) + " -> " + GameStateIdName(newStateId));
    StateMachine::ChangeState(newStateId);
}

}  // namespace banked::frame
