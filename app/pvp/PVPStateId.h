#pragma once
// The phases of a two-player frame; None before the first rack and after leaving.
#include <cstdint>

namespace banked::game {

enum class PVPStateId : std::int32_t { None = 0, Start = 1, Playing = 2, Looking = 3, Result = 4 };

}  // namespace banked::game
