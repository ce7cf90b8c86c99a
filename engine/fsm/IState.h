#pragma once
// IState: one phase of a StateMachine. GetStateId names the slot the state fills; the
// machine calls Enter and Exit when it changes state and forwards the owner's per-frame and
// fixed-step updates to the current state.
namespace Game::Utils::FSM {

template <typename TStateId, typename TUsedObject>
class IState {
  public:
    virtual ~IState() = default;

    // Constant for the life of the state.
    virtual TStateId GetStateId() const = 0;
    virtual void Enter(TUsedObject* usedObject) = 0;
    // deltaTime: the frame time in seconds.
    virtual void Update(TUsedObject* /*usedObject*/, float /*deltaTime*/) {}
    // deltaTime: the fixed physics step in seconds.
    virtual void FixedUpdate(TUsedObject* /*usedObject*/, float /*deltaTime*/) {}
    virtual void Exit(TUsedObject* usedObject) = 0;
};

}  // namespace Game::Utils::FSM
