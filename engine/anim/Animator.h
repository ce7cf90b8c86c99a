/*
 * States, transitions, conditions and parameters refer to one another by name, and the names are
 * looked up when used, so setup can add them in any order before the first update. Parameter
 * values persist across state changes, except triggers, which a taken transition resets. The
 * helpers on conditions and transitions exist to build that setup in one chained expression.
 */
#pragma once
// Named states, each playing a clip; parameters (float, int, bool, trigger) and transitions
// with conditions and exit times move between them; clip events call named handlers.
//   animator->AddState("Idle", idleClip); animator->AddState("Hit", hitClip);
//   animator->AddTransition("Idle", "Hit").When(AnimCondition::If("IsHit"));
//   animator->AddEventHandler("HitFinish", [&] { ... });
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace banked::engine {

// The threshold is ignored by If and IfNot, which only test the value against zero.
struct AnimCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0;
    static AnimCondition If(std::string p) { return {Mode::If, std::move(p), 0}; }
    static AnimCondition IfNot(std::string p) { return {Mode::IfNot, std::move(p), 0}; }
    // Strict: a threshold of 2 accepts 3 but not 2.
    static AnimCondition Greater(std::string p, float v) { return {Mode::Greater, std::move(p), v}; }
    static AnimCondition Less(std::string p, float v) { return {Mode::Less, std::move(p), v}; }
    static AnimCondition Equals(std::string p, float v) { return {Mode::Equals, std::move(p), v}; }
    static AnimCondition NotEqual(std::string p, float v) { return {Mode::NotEqual, std::move(p), v}; }
};

// Conditions are joined by "and"; for "or", add a second transition between the same states.
struct AnimTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    // Ignored until ExitTime is called; 0.75 of a two-second clip is reached at 1.5 seconds.
    float exitTime = 1.0f;  // normalised time of the source state
    AnimTransition& When(AnimCondition c) {
        conditions.push_back(std::move(c));
        return *this;
    }
    AnimTransition& ExitTime(float t) {
        hasExitTime = true;
        exitTime = t;
        return *this;
    }
};

// Handlers run synchronously inside Start, Update or Play, so a caller of Play must expect them to
// have run by the time it returns.
class Animator : public Component {
  public:
    // All types share one float. Setters do not check the type; only Trigger is treated
    // differently, when a transition is taken.
    enum class ParamType { Float, Int, Bool, Trigger };

    void AddParameter(std::string name, ParamType type, float initial = 0);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    void AddState(std::string name, AnimationClipRef clip, float speed = 1.0f);
    AnimTransition& AddTransition(std::string from, std::string to);
    // Works before or after AddState, but matters only until the first state is entered. The name
    // is not checked here; if no such state exists, nothing plays until Play is called.
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
    bool HasState(std::string_view name) const;

    // Jumps to a state at a normalised time (0 = start). Unknown names are logged and ignored.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Empty until a state has been entered.
    const std::string& CurrentState() const { return current_; }
    float NormalizedTime() const;
    float StateTime() const { return time_; }

    void AddEventHandler(std::string name, std::function<void()> handler);
    Event<const std::string&> onEvent;  // every fired event, by name
    // Multiplied with each state's own speed. At 0 the time stands still, but transitions are
    // still checked.
    float speed = 1.0f;

    void Start() override;
    void Update(float dt) override;

  private:
    // The clip may be null: such a state writes no values and fires no events.
    struct State {
        std::string name;
        AnimationClipRef clip;
        float speed = 1;
    };
    struct Param {
        ParamType type;
        float value;
    };
    // The pointer is into the vector, so adding a state can invalidate it.
    const State* Find(std::string_view name) const;
    Param* FindParam(std::string_view name);
    const Param* FindParam(std::string_view name) const;
    bool Check(const AnimTransition& t) const;
    void Enter(const std::string& state, float time);
    void Apply();
    void FireEvents(float from, float to, bool inclusiveStart);
    void ConsumeTriggers(const AnimTransition& t);

    std::vector<State> states_;
    std::vector<AnimTransition> transitions_;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Param, std::less<>> params_;
    std::multimap<std::string, std::function<void()>, std::less<>> handlers_;
    std::string defaultState_;
    std::string current_;
    // Seconds into the current clip, already scaled by the speeds.
    float time_ = 0;
    bool entered_ = false;
};

}  // namespace banked::engine
