#pragma once
// The game's five top-level states, registered on the manager's machine in their order:
// loading, login, main menu, level, two-player.
#include "app/manager/GameStateMachine.h"

namespace banked::game {

void RegisterGameStates(frame::GameStateMachine& machine);

}  // namespace banked::game
