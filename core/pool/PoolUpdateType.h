#pragma once
// How a ball view follows a new position announced by the pool core.

namespace banked::core {

enum class PoolUpdateType : int {
    None = 0,  // jump to the new position
    Lerp = 1,  // glide there at PoolDefine::BALLSYNCSPEED
};

}  // namespace banked::core
