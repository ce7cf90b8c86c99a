/*
 * Gives the machine one object for each state, moving ownership into the call. Since a state is
 * registered once rather than per visit, whatever must be fresh on a visit is created in that
 * state's Enter.
 */
#include "app/states/GameStates.h"

#include <memory>

#include "app/states/GameStateLoading.h"
#include "app/states/GameStateLogin.h"
#include "app/states/GameStateMain.h"
#include "app/states/GameStatePVE.h"
#include "app/states/GameStatePVP.h"

namespace banked::game {

void RegisterGameStates(frame::GameStateMachine& machine) {
    machine.RegisterState(std::make_unique<GameStateLoading>(), 0, true);
    machine.RegisterState(std::make_unique<GameStateLogin>(), 0, true);
    machine.RegisterState(std::make_unique<GameStateMain>(), 0, true);
    machine.RegisterState(std::make_unique<GameStatePVE>(), 0, true);
    machine.RegisterState(std::make_unique<GameStatePVP>(), 0, true);
}

}  // namespace banked::game
