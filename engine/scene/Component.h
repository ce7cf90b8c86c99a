#pragma once
// A behaviour attached to a GameObject. The scene calls the life-cycle methods:
//   Awake       once, when the component first exists on an object active in the hierarchy
//   OnEnable    after Awake, and whenever it becomes enabled and active again
//   Start       once, before its first FixedUpdate or Update
//   FixedUpdate every fixed step (1/60 s of game time), Update and LateUpdate every frame
//   OnDisable   when disabled, deactivated, or before destruction
//   OnDestroy   once, at the end of the frame in which it (or its object) was destroyed
//   OnApplicationPause(true/false) when the application loses or regains focus
// Routines and named timers started on a component stop when its object is deactivated or it
// is destroyed (disabling the component alone does not stop them).
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

namespace banked::engine {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    // Components are attached by GameObject::AddComponent; inside a constructor they are not yet.
    bool IsAttached() const { return gameObject_ != nullptr; }
    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate(float /*dt*/) {}
    virtual void Update(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Routines (see Routine.h). On a host that is inactive or being destroyed nothing starts:
    // a warning is logged and 0 is returned.
    // `f` either returns nothing (it runs once after `wait`) or returns std::optional<Wait>
    // (a step that runs again after each wait it returns, until it returns nothing).
    template <class F>
    RoutineId StartRoutine(Wait wait, F&& f) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            return StartRoutineOnce(std::move(wait), std::function<void()>(std::forward<F>(f)));
        } else {
            return StartRoutineSteps(std::move(wait), RoutineStep(std::forward<F>(f)));
        }
    }
    RoutineId StartRoutine(Routine routine);
    RoutineId StartRoutineOnce(Wait wait, std::function<void()> then);
    RoutineId StartRoutineSteps(Wait first, RoutineStep step);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    // Named timers: `action` runs after `delay` seconds, then every `interval` seconds.
    void InvokeRepeating(std::string name, std::function<void()> action, double delay, double interval);
    // Runs `action` once after `delay` seconds (0 or less: next frame).
    void Invoke(std::string name, std::function<void()> action, double delay);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();  // every timer of this component
    bool IsInvoking(std::string_view name) const;

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
};

}  // namespace banked::engine
