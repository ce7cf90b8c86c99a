#pragma once
// The level mode's phases.
#include <cstdint>

namespace banked::levels {

enum class PVESId_G : std::int32_t { None = 0, Start = 1, Playing = 2, Result = 3 };

}  // namespace banked::levels
