#pragma once
// The two phases of the pool core.
#include "core/pool/PoolCoreStateId.h"
#include "engine/fsm/IState.h"

namespace banked::core {

class PoolCore;

using PoolCoreState = Game::Utils::FSM::IState<PoolCoreStateId, PoolCore>;

// Balls at rest: the player aims. Entering re-arms the aim snap.
class PoolCoreStateWait : public PoolCoreState {
  public:
    PoolCoreStateId GetStateId() const override { return PoolCoreStateId::Wait; }
    void Enter(PoolCore* core) override;
    void Exit(PoolCore* core) override;
};

// A shot runs: one library tick per update, reported through the core's events, until rest.
class PoolCoreStateWork : public PoolCoreState {
  public:
    PoolCoreStateId GetStateId() const override { return PoolCoreStateId::Work; }
    void Enter(PoolCore* core) override;
    void Update(PoolCore* core, float deltaTime) override;
    void Exit(PoolCore* core) override;

    bool isUpdate = false;  // false once the last tick reported rest

  private:
    void Tick(PoolCore& core);
};

}  // namespace banked::core
