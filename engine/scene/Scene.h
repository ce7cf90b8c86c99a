#pragma once
// A scene owns its objects and runs one frame at a time:
//   input events, fixed steps (FixedUpdate at 1/60 s, capped per frame), Update, routines and
//   timers, LateUpdate, destruction of what was destroyed during the frame; then Render.
// Destroy() is deferred to the end of the frame; handles to destroyed things turn empty then.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/input/Input.h"
#include "engine/render/ViewTransform.h"
#include "engine/resources/Prefab.h"
#include "engine/scene/FixedStepper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/TimeInfo.h"

namespace banked::engine {

class Renderer;
class Renderable;

class Scene {
  public:
    explicit Scene(std::string name = "Scene");
    ~Scene();  // destroys every object (OnDisable, OnDestroy) and clears Current() if it was this
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene new objects go to when no scene is at hand (the latest constructed, or the one
    // the frame loop runs).
    static Scene* Current();
    static void SetCurrent(Scene* scene);

    const std::string& Name() const { return name_; }

    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // A template's root (under `parent`, keeping the template's local placement), or nullptr.
    GameObject* Instantiate(const PrefabRef& prefab, GameObject* parent = nullptr);
    GameObject* Instantiate(std::string_view prefabPath, GameObject* parent = nullptr);

    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Now rather than at the end of the frame (for clean-up code and tools).
    void DestroyImmediate(GameObject* object);

    // Active objects by name, or by path "A/B/C" (a leading "/" anchors A at the root).
    GameObject* Find(std::string_view nameOrPath) const;
    // Same, inactive objects included.
    GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* o : AllObjects()) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    std::vector<GameObject*> RootObjects() const;
    // Every live object (not yet destroyed), in creation order.
    std::vector<GameObject*> AllObjects() const;
    size_t ObjectCount() const { return objects_.size(); }

    // One frame of `dt` seconds (real time; the time scale applies inside).
    void Tick(double dt);
    // Draws every active renderable after clearing to `clearColor`.
    void Render(Renderer& renderer);
    void NotifyApplicationPause(bool paused);

    const TimeInfo& Time() const { return time_; }
    void SetTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    FixedStepper& Stepper() { return stepper_; }
    Input& GetInput() { return input_; }
    RoutineScheduler& Routines() { return routines_; }

    ViewTransform view;
    Color clearColor{0, 0, 0, 255};

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    std::vector<Transform*>& RootList() { return roots_; }
    void OnComponentAttached(Component* component);
    void Awaken(Component* component);
    void RunStarts();
    template <class F>
    void ForEachLiveComponent(F&& f);
    void MarkDestroyed(GameObject* object);
    void ProcessDestroyed();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void RemoveObjectRecords(GameObject* object);
    GameObject* FindImpl(std::string_view path, bool includeInactive) const;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;  // every attached component, in attach order
    std::vector<Renderable*> renderables_;
    std::vector<Handle<Component>> pendingAwake_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    int building_ = 0;
    bool destroying_ = false;
    Input input_;
    FixedStepper stepper_;
    RoutineScheduler routines_;
    TimeInfo time_;
    uint64_t renderSequence_ = 0;
};

}  // namespace banked::engine
