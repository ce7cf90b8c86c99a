#pragma once
// GameStateId: the screens the game moves between at its top level.
#include <cstdint>

namespace banked::frame {

enum class GameStateId : std::int32_t {
    GameStateNone = 0,
    GameStateLoading = 1,
    GameStateLogin = 2,
    GameStateMain = 3,
    GameStatePVE = 4,
    GameStatePVP = 5,
};

const char* GameStateIdName(GameStateId id);

}  // namespace banked::frame
