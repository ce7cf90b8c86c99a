#pragma once
// The pool core's phases: Wait (balls at rest, aiming) and Work (a shot is running).

namespace banked::core {

enum class PoolCoreStateId : int {
    None = 0,
    Wait = 1,
    Work = 2,
};

}  // namespace banked::core
