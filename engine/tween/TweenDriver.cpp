/*
 * Ticks the shared TweenManager from one component's frame update. EnsureIn and Awake record the
 * active driver in a static handle, and Update does nothing for any other driver.
 */
#include "engine/tween/TweenDriver.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace banked::engine {
namespace {

// Only one driver ticks the manager, even when tests keep several scenes alive.
Handle<TweenDriver>& ActiveDriver() {
    static Handle<TweenDriver> driver;
    return driver;
}

}  // namespace

void TweenDriver::EnsureIn(Scene& scene) {
    if (TweenDriver* active = ActiveDriver().Get(); active && &active->GetScene() == &scene) return;
    if (GameObject* existing = scene.FindIncludingInactive(kObjectName)) {
        if (auto* driver = existing->GetComponent<TweenDriver>()) {
            ActiveDriver() = Handle<TweenDriver>(driver);
            return;
        }
    }
    // The new driver registers itself in Awake.
    scene.CreateGameObject(kObjectName)->AddComponent<TweenDriver>();
}

void TweenDriver::Awake() { ActiveDriver() = Handle<TweenDriver>(this); }

void TweenDriver::Update(float dt) {
    if (ActiveDriver().Get() == this) TweenManager::Instance().Update(dt);
}

void TweenDriver::OnDestroy() {
    // Clears only its own registration, so destroying an older driver leaves the current one
    // ticking.
    if (ActiveDriver().Get() == this) ActiveDriver().Reset();
}

}  // namespace banked::engine
