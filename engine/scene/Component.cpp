/*
 * Gives a component its enable state and its routines and timers. SetEnabled pairs OnEnable with
 * OnDisable through enabledCalled_. Starting work first passes CanHost, then goes to the scene's
 * routine runner with this component as host and the scene's current time; stopping and querying
 * reach the same runner and do nothing while the component is unattached.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace banked::engine {

// Valid only once attached, as this goes straight through gameObject_; so does GetScene, which is
// why the methods below test the pointer first.
Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }
Scene& Component::GetScene() const { return gameObject_->GetScene(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !IsDestroyRequested();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new value is kept, but no callback runs before the component has awoken or once its
    // destruction is requested.
    if (!gameObject_ || !awoken_ || IsDestroyRequested()) return;
    if (enabled && gameObject_->ActiveInHierarchy() && !enabledCalled_) {
        // Set before the callback, so an OnEnable that calls SetEnabled(false) still gets its
        // matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        // An enable under an inactive object never set the flag, so disabling it again calls
        // nothing.
        enabledCalled_ = false;
        OnDisable();
    }
}

namespace {
bool CanHost(const Component& host, const char* what) {
    if (!host.IsAttached()) {
        LogWarning("routine",
                   std::string(what) + " not started: the component is not attached to an object yet");
        return false;
    }
    // The component's own enabled flag is not tested: a disabled component on an active object can
    // still start routines and timers.
    if (!host.IsDestroyRequested() && host.GetGameObject().ActiveInHierarchy()) return true;
    LogWarning("routine", std::string(what) + " not started: host '" + host.GetGameObject().Name() +
                              (host.IsDestroyRequested() ? "' is being destroyed" : "' is inactive"));
    return false;
}
}  // namespace

RoutineId Component::StartRoutineOnce(Wait wait, std::function<void()> then) {
    // 0 is the id for "not started".
    if (!CanHost(*this, "routine")) return 0;
    RoutineStep step = [then = std::move(then)]() -> std::optional<Wait> {
        if (then) then();
        // No further wait is returned, so the step runs once.
        return std::nullopt;
    };
    return GetScene().Routines().Start(*this, std::move(wait), std::move(step), {}, GetScene().Time());
}

RoutineId Component::StartRoutineSteps(Wait first, RoutineStep step) {
    if (!CanHost(*this, "routine")) return 0;
    return GetScene().Routines().Start(*this, std::move(first), std::move(step), {}, GetScene().Time());
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!CanHost(*this, "routine")) return 0;
    return GetScene().Routines().Start(*this, std::move(routine), GetScene().Time());
}

void Component::StopRoutine(RoutineId id) {
    if (gameObject_) GetScene().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (gameObject_) GetScene().Routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineId id) const {
    return gameObject_ && GetScene().Routines().IsRunning(id);
}

void Component::InvokeRepeating(std::string name, std::function<void()> action, double delay,
                                double interval) {
    if (!CanHost(*this, "timer")) return;
    if (interval <= 0) {
        LogWarning("routine", "timer '" + name + "' has interval " + std::to_string(interval) +
                                  "; it will run every frame");
        // Clamping also keeps a negative interval apart from the -1 that Invoke passes: -1 given
        // here becomes 0.
        interval = 0;
    }
    GetScene().Routines().StartTimer(*this, std::move(name), std::move(action), delay, interval,
                                     GetScene().Time());
}

void Component::Invoke(std::string name, std::function<void()> action, double delay) {
    if (!CanHost(*this, "timer")) return;
    // The interval of -1 marks a timer that does not repeat.
    GetScene().Routines().StartTimer(*this, std::move(name), std::move(action), delay, -1, GetScene().Time());
}

void Component::CancelInvoke(std::string_view name) {
    if (gameObject_) GetScene().Routines().StopNamed(this, name);
}

void Component::CancelInvoke() {
    if (!gameObject_) return;
    // Timers are the named entries; unnamed routines are left running.
    GetScene().Routines().StopNamed(this, {});
}

bool Component::IsInvoking(std::string_view name) const {
    return gameObject_ && GetScene().Routines().HasNamed(this, name);
}

}  // namespace banked::engine
