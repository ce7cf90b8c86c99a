/*
 * Gives each top-level state the text that log lines show for it.
 */
#include "app/manager/GameStateId.h"

namespace banked::frame {

const char* GameStateIdName(GameStateId id) {
    switch (id) {
        case GameStateId::GameStateNone:
            return "GameStateNone";
        case GameStateId::GameStateLoading:
            return "GameStateLoading";
        case GameStateId::GameStateLogin:
            return "GameStateLogin";
        case GameStateId::GameStateMain:
            return "GameStateMain";
        case GameStateId::GameStatePVE:
            return "GameStatePVE";
        case GameStateId::GameStatePVP:
            return "GameStatePVP";
    }
    // Reached only by a number outside the enumerators, such as a cast 9; the switch has no
    // default, so compilers can warn of a forgotten state.
    return "Unknown";
}

}  // namespace banked::frame
