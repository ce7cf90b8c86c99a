/*
 * Builds, wakes, steps, draws and destroys a tree of game objects. New components go through
 * OnComponentAttached to Awaken, or wait in pendingAwake_ while a template is being built;
 * RunStarts later calls Start ahead of their first update. Tick advances the clocks, runs fixed
 * steps, updates, routines and late updates, and ends with ProcessDestroyed. Destroy marks and
 * queues, while DestroyNow tears down a subtree, children before their parent. Component methods
 * run under Guarded and may add or remove things, so the passes over components walk a snapshot of
 * handles.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

namespace banked::engine {

namespace {
Scene*& CurrentScene() {
    static Scene* current = nullptr;
    return current;
}

// Calls a life-cycle method and keeps an exception inside the frame (logged, never rethrown).
template <class F>
void Guarded(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        LogError("scene", std::string(what) + " of a component on '" + c->GetGameObject().Name() +
                              "' threw: " + ex.what());
    } catch (...) {
        LogError("scene", std::string(what) + " of a component on '" + c->GetGameObject().Name() + "' threw");
    }
}
}  // namespace

Scene* Scene::Current() { return CurrentScene(); }
void Scene::SetCurrent(Scene* scene) { CurrentScene() = scene; }

Scene::Scene(std::string name) : name_(std::move(name)) { CurrentScene() = this; }

Scene::~Scene() {
    // Everything ends with the scene: root by root in order, each subtree disabled then destroyed.
    std::vector<Handle<GameObject>> roots;
    // Handles are collected first because DestroyNow edits roots_, and because one root's
    // OnDestroy may already have destroyed another root.
    for (Transform* t : roots_) roots.emplace_back(&t->GetGameObject());
    for (auto& root : roots) {
        if (GameObject* o = root.Get()) DestroyNow(o);
    }
    objects_.clear();
    // A scene constructed later may have become current in the meantime; that one is left in
    // place.
    if (CurrentScene() == this) CurrentScene() = nullptr;
}

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(GameObject::Key{}, *this, std::move(name));
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    roots_.push_back(&raw->GetTransform());
    if (parent) {
        // A parent from another scene is logged and ignored, so the caller still gets a usable
        // object, at the root of this scene.
        if (&parent->GetScene() != this) {
            LogError("scene", "CreateGameObject: parent '" + parent->Name() + "' is in another scene; '" +
                                  raw->Name() + "' is created at the root");
        } else {
            raw->GetTransform().SetParent(&parent->GetTransform(), false);
        }
    }
    return raw;
}

// Builds the template with waking held back, so that an Awake can already find the siblings and
// children the template adds. Templates may nest: building_ counts the depth, and only the
// outermost call wakes the collected components.
GameObject* Scene::Instantiate(const PrefabRef& prefab, GameObject* parent) {
    if (!prefab) {
        LogError("scene", "Instantiate: no template given");
        return nullptr;
    }
    size_t pendingBefore = pendingAwake_.size();  // an enclosing template's components stay queued
    ++building_;
    GameObject* root = CreateGameObject(prefab->Name(), parent);
    bool ok = true;
    try {
        prefab->Build(*root);
    } catch (const std::exception& ex) {
        LogError("scene", "template '" + prefab->Path() + "' failed to build: " + ex.what());
        ok = false;
    } catch (...) {
        LogError("scene", "template '" + prefab->Path() + "' failed to build");
        ok = false;
    }
    --building_;
    if (!ok) {
        // Drops what the failed template queued and keeps the entries of an enclosing one. If 3
        // components were waiting before and the failed build added 2, the queue goes from 5 back
        // to 3. The min keeps resize from growing a queue that is already shorter.
        pendingAwake_.resize(std::min(pendingAwake_.size(), pendingBefore));
        // The components were queued, not awoken, so DestroyComponentNow calls neither OnDisable
        // nor OnDestroy on them.
        DestroyNow(root);
        return nullptr;
    }
    if (building_ == 0) {
        // The whole tree exists now: wake it in the order components were added.
        std::vector<Handle<Component>> pending;
        // Swapped out so that an Awake that instantiates another template fills a fresh queue and
        // not the one being walked.
        pending.swap(pendingAwake_);
        for (auto& h : pending) {
            if (Component* c = h.Get()) {
                // Checked for each component in turn, since an earlier Awake may have deactivated
                // this one's object.
                if (c->GetGameObject().ActiveInHierarchy()) Awaken(c);
            }
        }
    }
    return root;
}

GameObject* Scene::Instantiate(std::string_view prefabPath, GameObject* parent) {
    PrefabRef prefab = Resources::Instance().LoadPrefab(prefabPath);
    if (!prefab) return nullptr;
    return Instantiate(prefab, parent);
}

void Scene::OnComponentAttached(Component* component) {
    components_.push_back(component);
    // Renderables are also kept in a list of their own, so Render need not test each component.
    // DestroyComponentNow has to remove them from both lists.
    if (auto* r = dynamic_cast<Renderable*>(component)) renderables_.push_back(r);
    if (building_ > 0) {
        pendingAwake_.emplace_back(component);
        return;
    }
    if (component->GetGameObject().ActiveInHierarchy()) Awaken(component);
}

// Brings a component up to date with its state and can be called repeatedly: Awake runs once in
// its life, OnEnable once until enabledCalled_ is cleared again. Both flags are set before the
// call, so a nested Awaken does not repeat it and a method that throws is not retried.
void Scene::Awaken(Component* c) {
    if (building_ > 0) {
        pendingAwake_.emplace_back(c);
        return;
    }
    // Awake may destroy its own component; the handle must be tested before c is touched again.
    Handle<Component> alive(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
    }
    if (alive && c->enabled_ && !c->enabledCalled_ && !c->IsDestroyRequested() &&
        c->GetGameObject().ActiveInHierarchy()) {
        c->enabledCalled_ = true;
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    }
}

template <class F>
void Scene::ForEachLiveComponent(F&& f) {
    // A snapshot by handle: components added during the pass wait for the next one, and ones
    // destroyed immediately are skipped.
    std::vector<Handle<Component>> snapshot;
    snapshot.reserve(components_.size());
    for (Component* c : components_) snapshot.emplace_back(c);
    for (auto& h : snapshot) {
        // Looked up at its turn, so a component that an earlier one has just disabled or destroyed
        // is passed over in this same pass.
        Component* c = h.Get();
        if (c && c->IsActiveAndEnabled()) f(c);
    }
}

void Scene::RunStarts() {
    ForEachLiveComponent([](Component* c) {
        // Start needs Awake first, so a component still queued by a template build is left for a
        // later pass. The flag is set before the call: a Start that throws is not repeated, and
        // the component still gets its updates.
        if (c->awoken_ && !c->started_) {
            c->started_ = true;
            Guarded(c, "Start", [&] { c->Start(); });
        }
    });
}

void Scene::Tick(double dt) {
    // Written as a negation so that NaN, for which every comparison is false, becomes 0 just like
    // a negative step.
    if (!(dt >= 0)) dt = 0;
    CurrentScene() = this;

    time_.frameCount++;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.unscaledTime += dt;
    // Only game time is scaled: a frame of 0.02 s at time scale 0.5 adds 0.01 to time and 0.02 to
    // unscaledTime. The sums are kept from the double values, not from the rounded float deltas.
    double scaled = dt * time_.timeScale;
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;

    input_.BeginFrame(time_.unscaledTime);

    // The stepper gets scaled time, so the fixed steps slow down with the game. It may ask for no
    // step or for several in one frame.
    int steps = stepper_.Advance(scaled);
    time_.fixedStepsThisFrame = steps;
    float fixedDt = static_cast<float>(stepper_.Step());
    time_.fixedDeltaTime = fixedDt;
    for (int i = 0; i < steps; ++i) {
        // Repeated before each step, so that a component created in one fixed step has had its
        // Start before the next.
        RunStarts();
        time_.fixedTime += stepper_.Step();
        time_.fixedStepCount++;
        ForEachLiveComponent([&](Component* c) {
            if (c->started_) Guarded(c, "FixedUpdate", [&] { c->FixedUpdate(fixedDt); });
        });
    }
    // Needed even after the loop above, which may have run no steps, or whose last step may have
    // added components.
    RunStarts();
    float frameDt = time_.deltaTime;
    ForEachLiveComponent([&](Component* c) {
        if (c->started_) Guarded(c, "Update", [&] { c->Update(frameDt); });
    });
    // Routines see the results of this frame's Update, and LateUpdate sees theirs. One started
    // during Update carries the current frameCount, so it first resumes in the next frame.
    routines_.Run(time_);
    ForEachLiveComponent([&](Component* c) {
        if (c->started_) Guarded(c, "LateUpdate", [&] { c->LateUpdate(frameDt); });
    });
    // Comes last, so that things destroyed during the frame stay in memory until all its passes
    // are done.
    ProcessDestroyed();
}

void Scene::NotifyApplicationPause(bool paused) {
    ForEachLiveComponent(
        [&](Component* c) { Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); }); });
}

void Scene::Render(Renderer& renderer) {
    renderer.BeginFrame(clearColor);
    struct Item {
        Renderable* r;
        Handle<Renderable> alive;  // a renderable destroyed at once by another's drawing is skipped
        float height;
        size_t seq;
    };
    // The draw list is fixed before anything is drawn; a renderable added by another's Render
    // waits for the next call.
    std::vector<Item> items;
    items.reserve(renderables_.size());
    for (size_t i = 0; i < renderables_.size(); ++i) {
        Renderable* r = renderables_[i];
        if (r->IsActiveAndEnabled()) items.push_back({r, r, r->GetTransform().Position().y, i});
    }
    // Later items are drawn over earlier ones. The layer decides first, then height, and
    // orderInLayer only counts at equal heights: within one layer, an item at y 2 covers one at y
    // 1 whatever their orderInLayer. The attach order settles full ties, so equal items do not
    // flicker between frames.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.r->sortingLayer != b.r->sortingLayer) return a.r->sortingLayer < b.r->sortingLayer;
        if (a.height != b.height) return a.height < b.height;
        if (a.r->orderInLayer != b.r->orderInLayer) return a.r->orderInLayer < b.r->orderInLayer;
        return a.seq < b.seq;
    });
    RenderContext context{renderer, view};
    for (auto& item : items) {
        // item.r may dangle once another item has been drawn, so the handle is tested before the
        // pointer is used.
        if (item.alive) Guarded(item.r, "Render", [&] { item.r->Render(context); });
    }
}

// Marks the whole subtree at once but leaves the removal to ProcessDestroyed. A second request is
// ignored, and so is one for a child of an object already marked, since the child goes with it. An
// object of another scene is passed on to that scene.
void Scene::Destroy(GameObject* object) {
    if (!object || object->IsDestroyRequested()) return;
    if (&object->GetScene() != this) {
        object->GetScene().Destroy(object);
        return;
    }
    MarkDestroyed(object);
    destroyObjects_.emplace_back(object);
}

// Stops the routines and marks the components of the object and its descendants, without freeing
// anything. Only the top object gets queued by Destroy; DestroyNow reaches the children from
// there.
void Scene::MarkDestroyed(GameObject* object) {
    object->MarkDestroyRequested();
    for (auto& c : object->components_) {
        routines_.StopAll(c.get());
        c->MarkDestroyRequested();
    }
    for (Transform* child : object->GetTransform().Children()) {
        if (!child->GetGameObject().IsDestroyRequested()) MarkDestroyed(&child->GetGameObject());
    }
}

void Scene::Destroy(Component* component) {
    if (!component || component->IsDestroyRequested()) return;
    routines_.StopAll(component);
    component->MarkDestroyRequested();
    destroyComponents_.emplace_back(component);
}

void Destroy(Component* component) {
    if (component) component->GetScene().Destroy(component);
}

void Destroy(GameObject* object) {
    if (object) object->GetScene().Destroy(object);
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object) return;
    DestroyNow(object);
}

// Ends one component: OnDisable if its OnEnable was called, OnDestroy if it was awoken, then its
// routines, its list entries and finally its memory. The raw pointers in components_ and
// renderables_ must go before the memory does.
void Scene::DestroyComponentNow(Component* c) {
    if (c->enabledCalled_) {
        // Cleared before the call, so a nested teardown from within OnDisable does not call it a
        // second time.
        c->enabledCalled_ = false;
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    // Stopped after the handlers, which also catches a routine that OnDisable or OnDestroy has
    // just started.
    routines_.StopAll(c);
    components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
    // For a component that is not a Renderable the cast gives null, which is not in the list, so
    // nothing is erased.
    renderables_.erase(std::remove(renderables_.begin(), renderables_.end(), dynamic_cast<Renderable*>(c)),
                       renderables_.end());
    auto& list = c->gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Taken out of the list first, so the component is deleted only at the end of this block,
        // after its handles have been emptied.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        owned->ExpireHandles();
    }
}

void Scene::DestroyNow(GameObject* object) {
    Handle<GameObject> alive(object);
    // DestroyImmediate comes here without a mark. For an object queued by Destroy, this second
    // marking covers components and children added to it since.
    MarkDestroyed(object);
    // Children first, so a parent's OnDestroy still finds a consistent (if emptied) subtree.
    std::vector<Transform*> children = object->GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyNow(&(*it)->GetGameObject());
    // A handler in the subtree may have destroyed this object too; then nothing is left to do.
    if (!alive) return;
    std::vector<Component*> comps;
    // Copied as well, because DestroyComponentNow erases from components_.
    for (auto& c : object->components_) comps.push_back(c.get());
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) DestroyComponentNow(*it);
    RemoveObjectRecords(object);
}

void Scene::RemoveObjectRecords(GameObject* object) {
    Transform& t = object->GetTransform();
    auto& siblings = t.SiblingList();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
    t.parent_ = nullptr;
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == object; });
    if (it != objects_.end()) {
        // The object leaves objects_ before it is deleted, so the list has no entry for it while
        // its destructor runs.
        std::unique_ptr<GameObject> owned = std::move(*it);
        objects_.erase(it);
        owned->ExpireHandles();
    }
}

void Scene::ProcessDestroyed() {
    // A nested call does nothing; whatever it was meant to handle is picked up by the next round
    // of the outer loop.
    if (destroying_) return;
    destroying_ = true;
    // OnDestroy may destroy more; keep going until nothing is pending (bounded, in case of a
    // component that destroys something new every time).
    for (int round = 0; round < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        std::vector<Handle<Component>> comps;
        // Swapping leaves an empty queue for what the handlers destroy, so this list does not
        // change while it is walked. What is still queued after 64 rounds stays there for the next
        // frame.
        comps.swap(destroyComponents_);
        for (auto& h : comps) {
            // An item may already be gone, for example a component whose object was destroyed
            // immediately after it was queued; its handle is then empty.
            if (Component* c = h.Get()) DestroyComponentNow(c);
        }
        std::vector<Handle<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (auto& h : objects) {
            if (GameObject* o = h.Get()) DestroyNow(o);
        }
    }
    destroying_ = false;
}

// Splits off the first name and leaves the rest to Transform::Find: "/A/B/C" becomes an anchored
// "A" with rest "B/C". Without the leading slash, "A" may sit at any depth.
GameObject* Scene::FindImpl(std::string_view path, bool includeInactive) const {
    if (path.empty()) return nullptr;
    auto usable = [&](const GameObject* o) {
        return !o->IsDestroyRequested() && (includeInactive || o->ActiveInHierarchy());
    };
    bool anchored = path.front() == '/';
    if (anchored) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& o : objects_) {
        if (!usable(o.get()) || o->Name() != first) continue;
        if (anchored && o->GetTransform().Parent()) continue;
        // Also reached for a path with a trailing slash: "A/" gives A itself.
        if (rest.empty()) return o.get();
        Transform* found = o->GetTransform().Find(rest);
        // If this A has no matching descendant, the search goes on, so a later object of the same
        // name can still supply the path.
        if (found && usable(&found->GetGameObject())) return &found->GetGameObject();
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view nameOrPath) const { return FindImpl(nameOrPath, false); }
GameObject* Scene::FindIncludingInactive(std::string_view nameOrPath) const {
    return FindImpl(nameOrPath, true);
}

// With several matches, the one created first wins, as objects_ keeps creation order.
GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (!o->IsDestroyRequested() && o->ActiveInHierarchy() && o->CompareTag(tag)) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->IsDestroyRequested() && o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
    }
    return out;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : roots_) {
        if (!t->GetGameObject().IsDestroyRequested()) out.push_back(&t->GetGameObject());
    }
    return out;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->IsDestroyRequested()) out.push_back(o.get());
    }
    return out;
}

}  // namespace banked::engine
