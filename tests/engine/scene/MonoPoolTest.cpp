/*
 * Exercises the object pool, whose state is static and shared by the whole process, through
 * allocation, return, clearing and changes of scene. Allocate hands out the free instance returned
 * last for a template, or builds a new one from its registered prefab; Push puts an instance back.
 * Destruction is deferred, so tests that look for its effect tick the scene once first. The
 * fixture clears the pool around each test and registers two small templates of its own.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Log.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/Scene.h"

namespace banked::engine {
namespace {

using engine::Component;
using engine::GameObject;
using engine::PrefabRef;
using engine::PrefabRegistry;
using engine::Scene;

struct BallView : Component {
    // A mark that a test sets to see whether reuse resets the component.
    int uses = 0;
};
struct Shadow : Component {};

class MonoPoolTest : public ::testing::Test {
  public:  // the tables of cases below act on the fixture
    // The pool outlives single tests, so it is emptied before the templates are registered again.
    void SetUp() override {
        MonoPool::Clear();
        ball = PrefabRegistry::Instance().Register("Prefabs/TestPoolBall",
                                                   [](GameObject& root) { root.AddComponent<BallView>(); });
        shadow = PrefabRegistry::Instance().Register("Prefabs/TestPoolShadow",
                                                     [](GameObject& root) { root.AddComponent<Shadow>(); });
    }
    void TearDown() override {
        // Runs while the fixture's scene is still alive, since members are destroyed only after
        // TearDown, and before the templates it draws on are unregistered.
        MonoPool::Clear();
        PrefabRegistry::Instance().Unregister("Prefabs/TestPoolBall");
        PrefabRegistry::Instance().Unregister("Prefabs/TestPoolShadow");
    }
    // One tick carries out the destructions requested so far.
    void EndFrame() { scene.Tick(1.0 / 60.0); }

    Scene scene{"pool test"};
    PrefabRef ball;
    PrefabRef shadow;
};

TEST_F(MonoPoolTest, NewInstancesGoUnderThePoolRootOrTheGivenParent) {
    GameObject* a = MonoPool::Allocate(ball);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(MonoPool::Root(), nullptr);
    EXPECT_EQ(MonoPool::Root()->Name(), "pool");
    EXPECT_EQ(a->GetTransform().Parent(), &MonoPool::Root()->GetTransform());
    GameObject* table = scene.CreateGameObject("table");
    GameObject* b = MonoPool::Allocate(ball, table);
    EXPECT_EQ(b->GetTransform().Parent(), &table->GetTransform());
    EXPECT_NE(a, b);
    // Instances under a given parent count as handed out just like those under the pool root.
    EXPECT_EQ(MonoPool::HandedOutCount(), 2u);
}

// The pool resets nothing: parent, active flag, position and component fields come back as they
// were. Whoever allocates must set all it relies on, including SetActive(true).
TEST_F(MonoPoolTest, ReturnedInstanceComesBackAsItWasLeft) {
    GameObject* table = scene.CreateGameObject("table");
    GameObject* a = MonoPool::Allocate(ball, table);
    a->GetComponent<BallView>()->uses = 3;
    a->GetTransform().SetPosition({1, 2, 3});
    a->SetActive(false);
    MonoPool::Push(a);
    EXPECT_EQ(MonoPool::FreeCount(ball), 1u);

    GameObject* other = scene.CreateGameObject("other");
    GameObject* again = MonoPool::Allocate(ball, other);  // the parent is ignored for it
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->GetTransform().Parent(), &table->GetTransform());
    EXPECT_FALSE(again->ActiveSelf());
    EXPECT_EQ(again->GetComponent<BallView>()->uses, 3);
    EXPECT_EQ(again->GetTransform().Position().y, 2.0f);
}

TEST_F(MonoPoolTest, LastReturnedIsHandedOutFirstAndTemplatesKeepTheirOwnStacks) {
    GameObject* a = MonoPool::Allocate(ball);
    GameObject* b = MonoPool::Allocate(ball);
    GameObject* s = MonoPool::Allocate(shadow);
    // Pushing a, s, b leaves a below b in the ball stack and s alone in the other, so the balls
    // come back as b, then a, whatever happened to the shadow.
    MonoPool::Push(a);
    MonoPool::Push(s);
    MonoPool::Push(b);
    EXPECT_EQ(MonoPool::Allocate(ball), b);
    EXPECT_EQ(MonoPool::Allocate(ball), a);
    EXPECT_EQ(MonoPool::Allocate(shadow), s);
}

TEST_F(MonoPoolTest, TypedAllocateAndPlacement) {
    BallView* view = MonoPool::Allocate<BallView>(ball);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(MonoPool::Allocate<Shadow>(ball), nullptr) << "no such component: nothing, though handed out";
    // The failed typed call still took an instance out, so the count is 2 although only one view
    // was returned.
    EXPECT_EQ(MonoPool::HandedOutCount(), 2u);
    GameObject* placed = MonoPool::Allocate(shadow, engine::Vec3{4, 0, 5}, engine::Quaternion{});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetTransform().Position().x, 4.0f);
    EXPECT_EQ(placed->GetTransform().Position().z, 5.0f);
}

// What happens to an instance that Push does not know.
struct UnknownPushCase {
    const char* name;
    std::function<GameObject*(MonoPoolTest&)> make;
};
void PrintTo(const UnknownPushCase& c, std::ostream* os) { *os << c.name; }

class MonoPoolUnknownPushTest : public MonoPoolTest, public ::testing::WithParamInterface<UnknownPushCase> {};

TEST_P(MonoPoolUnknownPushTest, IsDestroyed) {
    // A handle and not a raw pointer, because it can still be asked after the object has gone,
    // when it tests false.
    engine::Handle<GameObject> instance(GetParam().make(*this));
    ASSERT_TRUE(instance);
    MonoPool::Push(instance.Get());
    EndFrame();
    EXPECT_FALSE(instance) << "destroyed";
    // The unknown instance must be destroyed without also landing in a free stack.
    EXPECT_EQ(MonoPool::FreeCount(ball), 0u);
}

// Clear also forgets the instances that are handed out. One pushed after that is as unknown as an
// object the pool never made, and meets the same end.
INSTANTIATE_TEST_SUITE_P(Cases, MonoPoolUnknownPushTest,
                         ::testing::Values(UnknownPushCase{"NeverFromThePool",
                                                           [](MonoPoolTest& t) {
                                                               return t.scene.CreateGameObject("x");
                                                           }},
                                           UnknownPushCase{"AllocatedBeforeAClear",
                                                           [](MonoPoolTest& t) {
                                                               GameObject* a = MonoPool::Allocate(t.ball);
                                                               MonoPool::Clear();
                                                               return a;
                                                           }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonoPoolTest, PushingNothingDoesNothing) {
    MonoPool::Push(nullptr);
    // The helper that forwards to the pool must accept null as well.
    ExtentionFun::Push(nullptr);
    EXPECT_EQ(MonoPool::HandedOutCount(), 0u);
}

TEST_F(MonoPoolTest, ClearDestroysFreeInstancesOnly) {
    engine::Handle<GameObject> free(MonoPool::Allocate(ball));
    engine::Handle<GameObject> out(MonoPool::Allocate(ball));
    MonoPool::Push(free.Get());
    MonoPool::Clear();
    EndFrame();
    EXPECT_FALSE(free);
    // The handed-out instance survives Clear and belongs to its user from then on; the pool just
    // stops counting it.
    EXPECT_TRUE(out);
    EXPECT_EQ(MonoPool::HandedOutCount(), 0u);
}

// Ways a pooled instance dies while it waits in the pool; it must never be handed out.
struct DeathCase {
    const char* name;
    bool endFrame;  // let the deferred destruction finish before allocating again
};
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

class MonoPoolDeathTest : public MonoPoolTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(MonoPoolDeathTest, DestroyedWhilePooledIsNeverHandedOut) {
    GameObject* keep = MonoPool::Allocate(ball);
    GameObject* doomed = MonoPool::Allocate(ball);
    MonoPool::Push(keep);
    MonoPool::Push(doomed);  // on top of the stack
    // Destroy only marks the object for now. Without a tick it still exists with the request
    // pending, and Allocate has to pass over it all the same.
    engine::Destroy(doomed);
    if (GetParam().endFrame) EndFrame();
    GameObject* next = MonoPool::Allocate(ball);
    // The dead entry on top is dropped and the search goes on to the one below, instead of giving
    // up on the stack.
    EXPECT_EQ(next, keep);
    // The stack is empty by now, so this one has to be built anew and must not be the doomed
    // object.
    GameObject* fresh = MonoPool::Allocate(ball);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, keep);
    EXPECT_FALSE(fresh->IsDestroyRequested());
}

// With DestroyPending the object can still be asked about its state; with DestroyDone it no longer
// exists, so the pool must find that out without reading through a stale pointer.
INSTANTIATE_TEST_SUITE_P(Cases, MonoPoolDeathTest,
                         ::testing::Values(DeathCase{"DestroyPending", false},
                                           DeathCase{"DestroyDone", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonoPoolTest, PoolRootIsMadeAgainForANewScene) {
    {
        // Constructing a scene makes it the current one, so the allocation below lands in it and
        // not in the fixture's scene.
        Scene level("level");
        GameObject* a = MonoPool::Allocate(ball);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(&a->GetScene(), &level);
        MonoPool::Push(a);
    }
    // The scene and everything pooled in it are gone: an ordinary change of scene, not a fault.
    LogCapture log;
    Scene::SetCurrent(&scene);
    // The old root died with its scene. It must read as null, not as a dangling pointer, until the
    // next Allocate makes another.
    EXPECT_EQ(MonoPool::Root(), nullptr);
    GameObject* b = MonoPool::Allocate(ball);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(&b->GetScene(), &scene);
    EXPECT_EQ(&MonoPool::Root()->GetScene(), &scene);
    EXPECT_FALSE(log.Contains("destroyed while pooled"));
}

TEST_F(MonoPoolTest, InstancePooledInAnotherLiveSceneIsNotHandedOut) {
    Scene menu("menu");
    GameObject* inMenu = MonoPool::Allocate(ball, menu.CreateGameObject("menu root"));
    ASSERT_NE(inMenu, nullptr);
    MonoPool::Push(inMenu);
    // The menu is still the current scene here; the parent decides that the new instance belongs
    // to the table's scene. Handing out the menu's instance would place an object of one scene in
    // the care of another.
    GameObject* inTable = MonoPool::Allocate(ball, scene.CreateGameObject("table root"));
    ASSERT_NE(inTable, nullptr);
    EXPECT_NE(inTable, inMenu);
    EXPECT_EQ(&inTable->GetScene(), &scene);
}

TEST_F(MonoPoolTest, ReturnedTwiceStaysOneFreeInstance) {
    GameObject* a = MonoPool::Allocate(ball);
    MonoPool::Push(a);
    LogCapture log;
    // The second return must be told apart from an unknown object, which would be destroyed. The
    // tick that follows would carry out such a destruction, and the last check would then not get
    // a back.
    MonoPool::Push(a);
    EndFrame();
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "twice"));
    EXPECT_EQ(MonoPool::FreeCount(ball), 1u);
    EXPECT_EQ(MonoPool::Allocate(ball), a);
}

// An empty reference and an unregistered path both give null; the path is named in the log so that
// a misspelt one can be found.
TEST_F(MonoPoolTest, MissingTemplateGivesNothing) {
    LogCapture log;
    EXPECT_EQ(MonoPool::Allocate(PrefabRef{}), nullptr);
    EXPECT_EQ(MonoPool::Allocate("Prefabs/NoSuchThing"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/NoSuchThing"));
    EXPECT_NE(MonoPool::Allocate("Prefabs/TestPoolBall"), nullptr);
}

}  // namespace
}  // namespace banked::engine
