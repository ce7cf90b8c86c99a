#pragma once
// The one-time tutorials of the level mode.
#include <cstdint>

namespace banked::levels {

enum class GuideType : std::int32_t { AimAndHit = 0, RoundReset = 1 };

inline const char* GuideTypeName(GuideType type) {
    return type == GuideType::AimAndHit ? "AimAndHit" : "RoundReset";
}

}  // namespace banked::levels
