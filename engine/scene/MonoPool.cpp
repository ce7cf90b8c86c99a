#include "engine/scene/MonoPool.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Scene.h"

namespace banked::engine {
namespace {

constexpr const char* kTag = "MonoPool";

struct FreeStack {
    PrefabRef prefab;  // keeps the template (and so its address, the key) alive
    std::vector<Handle<GameObject>> free;
};

struct HandedOut {
    Handle<GameObject> instance;  // tells a live instance from a new one at a reused address
    const Prefab* prefab;
};

struct PoolState {
    Handle<GameObject> root;
    std::map<const Prefab*, FreeStack> dict;
    std::unordered_map<const GameObject*, HandedOut> dictKey;
};

PoolState& State() {
    static PoolState state;
    return state;
}

bool Usable(const Handle<GameObject>& handle) {
    GameObject* object = handle.Get();
    return object != nullptr && !object->IsDestroyRequested();
}

GameObject* EnsureRoot(Scene& scene) {
    PoolState& s = State();
    if (!Usable(s.root) || &s.root->GetScene() != &scene) {
        // A scene that has ended took its pooled instances with it: forget them quietly, so a
        // warning below only ever means one was destroyed while it waited in a live scene.
        for (auto& entry : s.dict) std::erase_if(entry.second.free, [](const auto& h) { return !Usable(h); });
        s.root = scene.CreateGameObject("pool");
    }
    return s.root.Get();
}

// Instances destroyed while handed out leave stale records; drop them.
void PruneHandedOut() {
    std::erase_if(State().dictKey, [](const auto& entry) { return !entry.second.instance; });
}

// The most recently returned free instance of `scene` that is still alive, or nullptr. Those
// pooled in another live scene stay there for it.
GameObject* PopFree(FreeStack& stack, const Scene& scene) {
    for (auto it = stack.free.end(); it != stack.free.begin();) {
        --it;
        if (!Usable(*it)) {
            LogWarning(kTag, "a pooled instance of '" + stack.prefab->Path() +
                                 "' was destroyed while pooled; skipped");
            it = stack.free.erase(it);
            continue;
        }
        if (&(*it)->GetScene() != &scene) continue;
        GameObject* instance = it->Get();
        stack.free.erase(it);
        return instance;
    }
    return nullptr;
}

bool IsFree(const GameObject* instance) {
    for (const auto& [prefab, stack] : State().dict) {
        for (const auto& handle : stack.free) {
            if (handle.Get() == instance) return true;
        }
    }
    return false;
}

}  // namespace

GameObject* MonoPool::Allocate(const PrefabRef& prefab, GameObject* parent) {
    if (!prefab) {
        LogError(kTag, "Allocate without a template");
        return nullptr;
    }
    Scene* scene = parent ? &parent->GetScene() : Scene::Current();
    if (scene == nullptr) {
        LogError(kTag, "no scene to make '" + prefab->Path() + "' in");
        return nullptr;
    }
    GameObject* root = EnsureRoot(*scene);
    if (parent == nullptr) parent = root;

    PoolState& s = State();
    FreeStack& stack = s.dict[prefab.get()];
    if (!stack.prefab) stack.prefab = prefab;
    GameObject* instance = PopFree(stack, *scene);
    if (instance == nullptr) instance = scene->Instantiate(prefab, parent);
    if (instance == nullptr) {
        LogError(kTag, "cannot make an instance of '" + prefab->Path() + "'");
        return nullptr;
    }
    PruneHandedOut();
    s.dictKey[instance] = HandedOut{Handle<GameObject>(instance), prefab.get()};
    return instance;
}

GameObject* MonoPool::Allocate(std::string_view prefabPath, GameObject* parent) {
    // The registry logs a path that names no template.
    return Allocate(PrefabRegistry::Instance().Find(prefabPath), parent);
}

GameObject* MonoPool::Allocate(const PrefabRef& prefab, Vec3 position, Quaternion rotation) {
    GameObject* instance = Allocate(prefab, nullptr);
    if (instance != nullptr) {
        instance->GetTransform().SetPosition(position);
        instance->GetTransform().SetRotation(rotation);
    }
    return instance;
}

void MonoPool::Push(GameObject* instance) {
    if (instance == nullptr) return;
    PoolState& s = State();
    auto it = s.dictKey.find(instance);
    if (it != s.dictKey.end()) {
        bool same = it->second.instance.Get() == instance;
        const Prefab* prefab = it->second.prefab;
        s.dictKey.erase(it);
        if (same) {
            auto stack = s.dict.find(prefab);
            if (stack != s.dict.end()) {
                // One being destroyed is not kept: it could never be handed out again.
                if (!instance->IsDestroyRequested())
                    stack->second.free.push_back(Handle<GameObject>(instance));
                return;
            }
        }
    } else if (IsFree(instance)) {
        // Returned twice: it is already free; destroying it would leave a dead entry.
        LogWarning(kTag, "'" + instance->Name() + "' was returned to the pool twice");
        return;
    }
    if (!instance->IsDestroyRequested()) Destroy(instance);
}

void MonoPool::Clear() {
    PoolState& s = State();
    for (auto& [prefab, stack] : s.dict) {
        for (const auto& handle : stack.free) {
            if (Usable(handle)) Destroy(handle.Get());
        }
    }
    s.dict.clear();
    s.dictKey.clear();
}

std::size_t MonoPool::FreeCount(const PrefabRef& prefab) {
    auto it = State().dict.find(prefab.get());
    if (it == State().dict.end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.free.begin(), it->second.free.end(), Usable));
}

std::size_t MonoPool::HandedOutCount() {
    PruneHandedOut();
    return State().dictKey.size();
}

GameObject* MonoPool::Root() { return State().root.Get(); }

}  // namespace banked::engine
