/*
 * Records the calls that components receive from a Scene and compares them with the expected
 * order, from creation to teardown. A Recorder component appends to a shared list of strings, and
 * the table cases drive a scene by ticking, activating, disabling, pausing or destroying. Further
 * tests cover handles that empty after destruction, errors thrown in updates, components added
 * mid-frame and objects built from registered templates. The list must outlive its scene, because
 * teardown still writes to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/scene/Scene.h"

namespace banked::engine {
namespace {

using Calls = std::vector<std::string>;

// Writes "<name>.<call>" for every life-cycle call it receives.
struct Recorder : Component {
    // The list is held by reference and not owned, so it has to be declared before the scene that
    // holds this component.
    Recorder(Calls& calls, std::string name) : calls(calls), name(std::move(name)) {}
    void Awake() override { calls.push_back(name + ".Awake"); }
    void OnEnable() override { calls.push_back(name + ".OnEnable"); }
    void Start() override { calls.push_back(name + ".Start"); }
    void FixedUpdate(float) override { calls.push_back(name + ".FixedUpdate"); }
    void Update(float) override { calls.push_back(name + ".Update"); }
    void LateUpdate(float) override { calls.push_back(name + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(name + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(name + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { calls.push_back(name + (paused ? ".Pause" : ".Resume")); }
    Calls& calls;
    std::string name;
};

// A scenario run on an empty scene. The expected list covers the whole life of the scene,
// including the calls teardown makes after the "--" mark.
struct LifecycleCase {
    const char* name;
    std::function<void(Scene&, Calls&)> act;
    Calls expected;
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallsArriveInOrder) {
    Calls calls;
    {
        // The inner block destroys the scene before the comparison, so the teardown calls are in
        // the list by then.
        Scene scene;
        GetParam().act(scene, calls);
        calls.push_back("--");  // scene teardown follows
    }
    EXPECT_EQ(calls, GetParam().expected);
}

// One frame at 60 per second. The tables count on a single such tick giving exactly one
// FixedUpdate.
constexpr double kFrame = 1.0 / 60.0;

INSTANTIATE_TEST_SUITE_P(
    Scenarios, Lifecycle,
    ::testing::Values(
        LifecycleCase{"FirstFrame",
                      [](Scene& s, Calls& c) {
                          // Awake and OnEnable run inside AddComponent, which is why they stand
                          // before "tick"; Start waits for the first tick.
                          s.CreateGameObject("A")->AddComponent<Recorder>(c, "a");
                          c.push_back("tick");
                          s.Tick(kFrame);
                      },
                      {"a.Awake", "a.OnEnable", "tick", "a.Start", "a.FixedUpdate", "a.Update",
                       "a.LateUpdate", "--", "a.OnDisable", "a.OnDestroy"}},
        LifecycleCase{"InactiveObjectWakesOnActivation",
                      [](Scene& s, Calls& c) {
                          GameObject* o = s.CreateGameObject("A");
                          // Switched off before the component is added, otherwise AddComponent
                          // would wake it at once. The tick that follows must record nothing.
                          o->SetActive(false);
                          o->AddComponent<Recorder>(c, "a");
                          s.Tick(kFrame);
                          c.push_back("activate");
                          o->SetActive(true);
                          // Already disabled here, so teardown adds only OnDestroy and no second
                          // OnDisable.
                          o->SetActive(false);
                      },
                      {"activate", "a.Awake", "a.OnEnable", "a.OnDisable", "--", "a.OnDestroy"}},
        LifecycleCase{"DisabledComponentSkipsUpdatesButStaysAwake",
                      [](Scene& s, Calls& c) {
                          auto* r = s.CreateGameObject("A")->AddComponent<Recorder>(c, "a");
                          r->SetEnabled(false);
                          s.Tick(kFrame);
                          c.push_back("enable");
                          // Enabling again repeats OnEnable but not Awake. Start is missing from
                          // the list because the component was disabled during the only tick and
                          // none follows.
                          r->SetEnabled(true);
                      },
                      {"a.Awake", "a.OnEnable", "a.OnDisable", "enable", "a.OnEnable", "--", "a.OnDisable",
                       "a.OnDestroy"}},
        LifecycleCase{"DestroyWaitsForTheEndOfTheFrame",
                      [](Scene& s, Calls& c) {
                          GameObject* o = s.CreateGameObject("A");
                          o->AddComponent<Recorder>(c, "a");
                          s.Tick(kFrame);
                          // Drops the calls of the first frame, leaving only what the destruction
                          // causes.
                          c.clear();
                          Destroy(o);
                          // This mark comes before OnDisable in the expected list, which shows
                          // that Destroy only makes a request and the next Tick carries it out.
                          c.push_back("requested");
                          s.Tick(kFrame);  // no updates for a destroyed object, then it goes
                      },
                      {"requested", "a.OnDisable", "a.OnDestroy", "--"}},
        LifecycleCase{"ChildrenAreDestroyedWithTheirParent",
                      [](Scene& s, Calls& c) {
                          GameObject* p = s.CreateGameObject("P");
                          p->AddComponent<Recorder>(c, "p");
                          s.CreateGameObject("C", p)->AddComponent<Recorder>(c, "c");
                          c.clear();
                          // Takes effect without a tick, so the four calls come before "--". The
                          // child is finished completely before its parent's OnDisable starts, and
                          // teardown has nothing left to report.
                          s.DestroyImmediate(p);
                      },
                      {"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy", "--"}},
        LifecycleCase{"PauseReachesActiveComponents",
                      [](Scene& s, Calls& c) {
                          s.CreateGameObject("A")->AddComponent<Recorder>(c, "a");
                          GameObject* hidden = s.CreateGameObject("B");
                          hidden->AddComponent<Recorder>(c, "b");
                          // An inactive object hears neither pause nor resume. Its OnDisable ran
                          // here and was cleared below, so at teardown b records only OnDestroy.
                          hidden->SetActive(false);
                          c.clear();
                          s.NotifyApplicationPause(true);
                          s.NotifyApplicationPause(false);
                      },
                      {"a.Pause", "a.Resume", "--", "a.OnDisable", "a.OnDestroy", "b.OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Destruction, HandlesEmptyAtTheEndOfTheFrame) {
    Scene scene;
    GameObject* parent = scene.CreateGameObject("Parent");
    GameObject* child = scene.CreateGameObject("Child", parent);
    // Handles are made from plain pointers and follow the object's life. The raw pointers
    // themselves dangle after the tick, so only the handles may be looked at then.
    Handle<GameObject> hParent = parent, hChild = child;
    Handle<Component> hComp = child->AddComponent<Component>();

    Destroy(parent);
    EXPECT_TRUE(hParent) << "still alive until the frame ends";
    // Only the parent was named, yet the child is marked at once, before the frame ends.
    EXPECT_TRUE(child->IsDestroyRequested());
    EXPECT_EQ(scene.Find("Parent"), nullptr) << "but no longer found";
    scene.Tick(kFrame);
    EXPECT_FALSE(hParent);
    EXPECT_FALSE(hChild);
    EXPECT_FALSE(hComp);
    // An emptied handle gives null rather than the old address.
    EXPECT_EQ(hParent.Get(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(Destruction, ComponentAloneLeavesItsObject) {
    Calls calls;  // outlives the scene, whose teardown still records
    Scene scene;
    GameObject* o = scene.CreateGameObject("A");
    auto* r = o->AddComponent<Recorder>(calls, "a");
    Handle<Recorder> h = r;
    Destroy(r);
    // Lookup skips the component as soon as its destruction is requested, although it still exists
    // until the tick.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr) << "a component being destroyed is not found";
    scene.Tick(kFrame);
    EXPECT_FALSE(h);
    EXPECT_TRUE(o->Components().empty());
    EXPECT_EQ(scene.Find("A"), o);
}

TEST(Destruction, DestroyFromOnDestroyIsHandledInTheSameFrame) {
    struct Chain : Component {
        GameObject* next = nullptr;
        // Runs while the scene is already removing a, so this request arrives in the middle of the
        // removal. It has to be picked up in that same pass, not left for the next tick.
        void OnDestroy() override {
            if (next) Destroy(next);
        }
    };
    Scene scene;
    GameObject* a = scene.CreateGameObject("A");
    // Not a child of a, so nothing but the chained request can remove it.
    GameObject* b = scene.CreateGameObject("B");
    a->AddComponent<Chain>()->next = b;
    Handle<GameObject> hb = b;
    Destroy(a);
    scene.Tick(kFrame);
    EXPECT_FALSE(hb);
}

TEST(Updates, AThrowingComponentIsLoggedAndOthersStillRun) {
    struct Thrower : Component {
        // The exception must be caught inside Tick and logged with its text; if it escaped, the
        // test itself would fail.
        void Update(float) override { throw std::runtime_error("boom"); }
    };
    Calls calls;  // outlives the scene, whose teardown still records
    Scene scene;
    scene.CreateGameObject("Bad")->AddComponent<Thrower>();
    scene.CreateGameObject("Good")->AddComponent<Recorder>(calls, "g");
    LogCapture log;
    scene.Tick(kFrame);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "boom"));
    // Looks for the one call instead of comparing the full list, since only the survival of the
    // other component's update matters here.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "g.Update"), calls.end());
}

TEST(Updates, ComponentsAddedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        // Has no initial value, so it must be set before the first tick, when Update reads it.
        Calls* calls;
        // Without this flag, a new Recorder would be added on each tick and the second frame's
        // list would not match.
        bool done = false;
        void Update(float) override {
            if (done) return;
            done = true;
            GetGameObject().AddComponent<Recorder>(*calls, "late");
        }
    };
    Calls calls;  // outlives the scene, whose teardown still records
    Scene scene;
    scene.CreateGameObject("A")->AddComponent<Spawner>()->calls = &calls;
    scene.Tick(kFrame);
    // Awake and OnEnable at once; no Start or Update in the frame it was added.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "late.Awake");
    EXPECT_EQ(calls[1], "late.OnEnable");
    // Start isn't counted here; the exact list for the second frame begins with it, which shows it
    // had not run before.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.Update"), 0);
    calls.clear();
    scene.Tick(kFrame);
    EXPECT_EQ(calls, (Calls{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST(Prefabs, AwakeRunsAfterTheWholeTreeIsBuilt) {
    struct Needy : Component {
        bool foundChild = false;
        // The template adds this component before the child, so an Awake run straight from
        // AddComponent would not find the part yet.
        void Awake() override { foundChild = GetGameObject().FindChild("Part") != nullptr; }
    };
    PrefabRegistry::Instance().Register("Prefabs/TestNeedy", [](GameObject& root) {
        root.AddComponent<Needy>();
        root.GetScene().CreateGameObject("Part", &root);
    });
    Scene scene;
    GameObject* parent = scene.CreateGameObject("Holder");
    GameObject* made = scene.Instantiate("Prefabs/TestNeedy", parent);
    ASSERT_NE(made, nullptr);
    // The object takes its name from the last part of the template path.
    EXPECT_EQ(made->Name(), "TestNeedy");
    EXPECT_EQ(made->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_TRUE(made->GetComponent<Needy>()->foundChild);
    // The registry is shared by the whole process, so the entry is taken out again to keep it from
    // later tests.
    PrefabRegistry::Instance().Unregister("Prefabs/TestNeedy");
}

TEST(Prefabs, AFailingInnerTemplateLeavesTheOuterOneWhole) {
    struct Woken : Component {
        bool awake = false;
        void Awake() override { awake = true; }
    };
    PrefabRegistry::Instance().Register("Prefabs/TestInnerBroken",
                                        [](GameObject&) { throw std::runtime_error("inner"); });
    PrefabRegistry::Instance().Register("Prefabs/TestOuter", [](GameObject& root) {
        root.AddComponent<Woken>();
        // This failure happens while the outer tree is still being built. The inner call gives
        // null, the outer template carries on, and the outer Awake must still come afterwards,
        // which the checks on the finished object confirm.
        EXPECT_EQ(root.GetScene().Instantiate("Prefabs/TestInnerBroken", &root), nullptr);
    });
    Scene scene;
    LogCapture log;
    GameObject* outer = scene.Instantiate("Prefabs/TestOuter");
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(outer->GetComponent<Woken>()->awake);
    // The root made for the broken template had been attached to the outer object; it must be
    // gone, not left as an empty child.
    EXPECT_EQ(outer->GetTransform().ChildCount(), 0);
    PrefabRegistry::Instance().Unregister("Prefabs/TestInnerBroken");
    PrefabRegistry::Instance().Unregister("Prefabs/TestOuter");
}

TEST(Prefabs, MissingOrFailingTemplatesGiveNothing) {
    Scene scene;
    LogCapture log;
    EXPECT_EQ(scene.Instantiate("Prefabs/DoesNotExist"), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Prefabs/DoesNotExist"));

    PrefabRegistry::Instance().Register("Prefabs/TestBroken", [](GameObject& root) {
        // Made before the throw, so there is a child as well as a root to clean up. The object
        // count of 0 below covers both.
        root.GetScene().CreateGameObject("Half", &root);
        throw std::runtime_error("bad template");
    });
    EXPECT_EQ(scene.Instantiate("Prefabs/TestBroken"), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "bad template"));
    EXPECT_EQ(scene.ObjectCount(), 0u) << "a half-built tree is removed";
    PrefabRegistry::Instance().Unregister("Prefabs/TestBroken");
}

}  // namespace
}  // namespace banked::engine
