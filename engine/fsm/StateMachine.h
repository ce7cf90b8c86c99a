#pragma once
// StateMachine<TStateId, TUsedObject>: the one finite-state machine behind every controller
// that moves through phases. It holds at most one state per id, forwards the owner's updates
// to the current state and runs the exit and enter hooks on a change.
//
// A concrete machine derives from it and calls Initialize(owner) in its constructor:
//
//   class PoolCoreSM : public StateMachine<PoolCoreStateId, PoolCore> {
//   public:
//       explicit PoolCoreSM(PoolCore* core) { Initialize(core); }
//   };
//
// ChangeState runs, in this order: duration reset, old state's Exit, onExitState(old id),
// the id switch, new state's Enter, onEnterState(new id). There is no guard against changing
// to the current id, and a nested ChangeState from Enter or Exit runs to completion inside
// the outer one (whose callbacks then report whatever id the nested change left).
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RandomSource.h"
#include "engine/fsm/IState.h"
#include "engine/fsm/StateIdValues.h"

namespace Game::Utils::FSM {

template <typename TStateId, typename TUsedObject>
class StateMachine {
  public:
    using State = IState<TStateId, TUsedObject>;

    virtual ~StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Fired after a state has been entered, with the id current at that moment.
    banked::engine::Event<TStateId> onEnterState;
    // Fired after a state has been exited, with the id current at that moment (the old one).
    banked::engine::Event<TStateId> onExitState;

    // Stores the state in its id's slot, replacing any state registered there before.
    void RegisterState(std::unique_ptr<State> state, int weight, bool isOpen) {
        if (!state) return;
        auto slot = SlotOf(state->GetStateId());
        if (!slot) return;
        weights[*slot] = weight;
        isOpens[*slot] = isOpen;
        states[*slot] = std::move(state);
    }

    State* GetState(TStateId stateId) const {
        auto slot = SlotOf(stateId);
        return slot ? states[*slot].get() : nullptr;
    }
    TStateId GetCurrentStateId() const { return currentStateId; }
    float GetCurrentStateDuration() const { return currentStateDuration; }
    int GetWeight(TStateId stateId) const {
        auto slot = SlotOf(stateId);
        return slot ? weights[*slot] : 0;
    }
    bool GetIsOpen(TStateId stateId) const {
        auto slot = SlotOf(stateId);
        return slot ? static_cast<bool>(isOpens[*slot]) : false;
    }
    const std::vector<TStateId>& GetStateIds() const { return stateIds; }

    // The owner's per-frame update: counts the time in the state, then forwards.
    void Update(float deltaTime) {
        currentStateDuration += deltaTime;
        if (State* state = GetState(currentStateId)) state->Update(usedObject, deltaTime);
    }

    // The owner's fixed-step update: forwards only; the duration counts frames, not steps.
    void FixedUpdate(float deltaTime) {
        if (State* state = GetState(currentStateId)) state->FixedUpdate(usedObject, deltaTime);
    }

    virtual void ChangeState(TStateId newStateId) {
        currentStateDuration = 0.0f;
        if (State* old = GetState(currentStateId)) old->Exit(usedObject);
        if (!onExitState.Empty()) onExitState.Invoke(currentStateId);
        currentStateId = newStateId;
        if (State* entered = GetState(currentStateId)) entered->Enter(usedObject);
        if (!onEnterState.Empty()) onEnterState.Invoke(currentStateId);
    }

    void ChangeStateByRandom() { ChangeState(RandomStateId()); }

  protected:
    StateMachine() { Initialize(nullptr); }

    void Initialize(TUsedObject* owner) {
        usedObject = owner;
        constexpr auto& all = StateIdValues<TStateId>::values;
        std::size_t count = all.size();
        states.clear();
        states.resize(count);
        weights.assign(count, 0);
        isOpens.assign(count, false);
        stateIds.assign(all.begin(), all.end());
        stateIdIndexs.clear();
        for (std::size_t i = 0; i < count; ++i) stateIdIndexs[stateIds[i]] = static_cast<int>(i);
        currentStateDuration = 0.0f;
    }

    // A slot drawn by weight (see RandomSource::WeightRandom); the zero id when there are no slots.
    TStateId RandomStateId() const {
        auto slot = banked::engine::RandomSource::WeightRandom(weights);
        if (!slot) return TStateId{};
        return stateIds[*slot];
    }

    // Ids outside the enumeration are a programming error; they find no slot (so no state)
    // rather than reading past the arrays.
    std::optional<std::size_t> SlotOf(TStateId stateId) const {
        auto it = stateIdIndexs.find(stateId);
        if (it == stateIdIndexs.end()) return std::nullopt;
        return static_cast<std::size_t>(it->second);
    }

    std::vector<std::unique_ptr<State>> states;
    TUsedObject* usedObject = nullptr;
    TStateId currentStateId{};
    float currentStateDuration = 0.0f;
    std::vector<int> weights;
    std::vector<bool> isOpens;
    std::vector<TStateId> stateIds;
    std::map<TStateId, int> stateIdIndexs;
};

}  // namespace Game::Utils::FSM
