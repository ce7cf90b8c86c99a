#pragma once
// MonoPool: recycles instances of object templates (balls, shadows, pocket drops, arrows,
// editor rows, floating effects) instead of creating and destroying them each time.
//
// Allocate hands out the most recently returned free instance of the template, exactly as it
// was left (parent, position, activity, state), or makes a new one. Push returns an instance;
// one the pool never handed out (or handed out before a Clear) is destroyed instead. The pool
// never activates, deactivates or re-parents: callers hide an instance around Push and show
// and re-initialize it after Allocate.
//
// An instance destroyed while it sits in the pool (with its scene, or by other code) is
// dropped from the pool and never handed out again.
#include <cstddef>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/resources/Prefab.h"
#include "engine/scene/GameObject.h"

namespace banked::engine {

class MonoPool {
  public:
    // An instance of `prefab` under `parent` (the pool's root object "pool" when none);
    // nullptr (logged) for a missing template or when there is no scene to create it in.
    static GameObject* Allocate(const PrefabRef& prefab, GameObject* parent = nullptr);
    // The template registered at `path` ("Prefabs/...").
    static GameObject* Allocate(std::string_view prefabPath, GameObject* parent = nullptr);
    // Allocate without a parent, then place the instance in the world.
    static GameObject* Allocate(const PrefabRef& prefab, Vec3 position, Quaternion rotation);

    // The instance's T, or nullptr when it has none (the instance stays handed out either way).
    template <typename T>
    static T* Allocate(const PrefabRef& prefab, GameObject* parent = nullptr) {
        GameObject* instance = Allocate(prefab, parent);
        return instance ? instance->GetComponent<T>() : nullptr;
    }
    template <typename T>
    static T* Allocate(const PrefabRef& prefab, Vec3 position, Quaternion rotation) {
        GameObject* instance = Allocate(prefab, position, rotation);
        return instance ? instance->GetComponent<T>() : nullptr;
    }

    static void Push(GameObject* instance);
    // Destroys every free instance and forgets every template and handed-out instance.
    static void Clear();

    // For tests and diagnostics.
    static std::size_t FreeCount(const PrefabRef& prefab);
    static std::size_t HandedOutCount();
    // The pool's root object, or nullptr before first use / after its scene went away.
    static GameObject* Root();
};

}  // namespace banked::engine
