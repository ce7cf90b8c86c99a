#pragma once
// The pool core's machine: Wait while the balls rest, Work while a shot runs.
#include "core/pool/PoolCoreStateId.h"
#include "engine/fsm/StateMachine.h"

namespace banked::core {

class PoolCore;

class PoolCoreSM : public Game::Utils::FSM::StateMachine<PoolCoreStateId, PoolCore> {
  public:
    // Registers Wait and Work (weight 10 each) and stays in None until the core changes state.
    explicit PoolCoreSM(PoolCore* core);
};

}  // namespace banked::core
