/*
 * Keeps each object's effective active state in line with its own flag and its ancestors', and
 * tells components when it flips. RefreshActiveInHierarchy works from parent to child, because
 * each child reads the result cached in its parent.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace banked::engine {

GameObject::GameObject(Key, Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->OnComponentAttached(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = transform_.Parent();
    // An object whose own flag is true under an inactive parent gets false; a root depends on its
    // own flag alone.
    bool now = activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        // Stored before the callbacks, so they already see the new state.
        activeInHierarchy_ = now;
        // Snapshot: callbacks may add components.
        std::vector<Handle<Component>> components;
        for (const auto& c : components_) components.emplace_back(c.get());
        for (auto& h : components) {
            // The handle yields null if an earlier callback led to this component's deletion.
            Component* c = h.Get();
            if (!c || c->IsDestroyRequested()) continue;
            if (now) {
                scene_->Awaken(c);
            } else {
                // A deactivated host drops its pending routines and timers.
                scene_->Routines().StopAll(c);
                if (c->enabledCalled_) {
                    // Cleared before the call, so a nested deactivation from OnDisable cannot send
                    // it twice.
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
            }
        }
    }
    // Children follow even if this object did not change (a re-parented subtree).
    std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children) child->GetGameObject().RefreshActiveInHierarchy();
}

GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->GetGameObject() : nullptr;
}

}  // namespace banked::engine
