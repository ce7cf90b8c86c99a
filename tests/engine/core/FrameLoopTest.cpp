/*
 * These tests run FrameLoop by hand against a backend without a real window and a clock that moves
 * only when told to. Each frame takes in backend events and scripted input, spends elapsed time on
 * fixed steps, updates the scene and draws it. A probe component counts these calls and can note
 * their order. The tests then cover stalls, pausing on lost focus, input that is cut off, and
 * replacing the scene while it is running.
 */
#include <gtest/gtest.h>

#include "engine/platform/NullBackend.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Renderable.h"
#include "engine/scene/FrameLoop.h"

namespace banked::engine {
namespace {

// Counts what the loop does to one component, and the frame phase order.
struct Probe : Renderable {
    // Left null, the probe only counts; tests that care about order point it at a vector of their
    // own.
    std::vector<std::string>* order = nullptr;
    int fixed = 0, updates = 0, renders = 0, pauses = 0, resumes = 0;
    float lastDt = -1;
    void FixedUpdate(float) override {
        ++fixed;
        if (order) order->push_back("fixed");
    }
    void Update(float dt) override {
        ++updates;
        lastDt = dt;
        if (order) order->push_back("update");
    }
    void LateUpdate(float) override {
        if (order) order->push_back("late");
    }
    void Render(RenderContext& c) override {
        ++renders;
        c.renderer.FillCircle({10, 10}, 5, Color::White());
        if (order) order->push_back("render");
    }
    void OnApplicationPause(bool paused) override { paused ? ++pauses : ++resumes; }
};

class FrameLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto scene = std::make_unique<Scene>("test");
        probe = scene->CreateGameObject("Probe")->AddComponent<Probe>();
        loop.SetScene(std::move(scene));
    }
    // Runs one frame `dt` seconds after the previous one.
    void Frame(double dt) {
        clock.Advance(dt);
        loop.RunFrame();
    }
    NullBackend backend;
    ManualClock clock;
    // The loop refers to the backend and clock above, so they are declared first and are destroyed
    // after it.
    FrameLoop loop{backend, clock};
    // Owned by the scene that the loop holds, so it is valid only until that scene is replaced.
    Probe* probe = nullptr;
};

TEST_F(FrameLoopTest, PhasesRunInFrameOrder) {
    std::vector<std::string> order;
    probe->order = &order;
    Frame(0);  // the first frame has no elapsed time
    Frame(1.0 / 60);
    // The first frame has no "fixed" entry because no time has passed. The second has one sixtieth
    // of a second to spend, which is one fixed step, and it comes before the update.
    EXPECT_EQ(order,
              (std::vector<std::string>{"update", "late", "render", "fixed", "update", "late", "render"}));
}

TEST_F(FrameLoopTest, RoutinesRunBetweenUpdateAndLateUpdate) {
    std::vector<std::string> order;
    probe->order = &order;
    probe->StartRoutine(WaitFrame(), [&] { order.push_back("routine"); });
    Frame(1.0 / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "routine", "late", "render"}));
}

struct ClockCase {
    const char* name;
    std::vector<double> gaps;
    int expectedFixed;
};

class LoopClock : public FrameLoopTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(LoopClock, FixedStepsFollowTheClock) {
    // This frame sets the starting time, so the gaps that follow are measured in full. It also
    // accounts for the extra update expected below.
    Frame(0);
    for (double gap : GetParam().gaps) Frame(gap);
    EXPECT_EQ(probe->fixed, GetParam().expectedFixed);
    EXPECT_EQ(probe->updates, static_cast<int>(GetParam().gaps.size()) + 1);
}

// Thirty frames of 1/30 s give two steps each, hence 60. In the stall case, 0.25 s would be 15
// steps but 5 run, and the normal frame after it adds one, which makes 6.
INSTANTIATE_TEST_SUITE_P(Clocks, LoopClock,
                         ::testing::Values(ClockCase{"Steady60", std::vector<double>(60, 1.0 / 60), 60},
                                           ClockCase{"Steady30", std::vector<double>(30, 1.0 / 30), 60},
                                           // A 10 s stall counts as at most 0.25 s, then the cap of 5 holds.
                                           ClockCase{"Stall", {10.0, 1.0 / 60}, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameLoopTest, FocusLossPausesUntilFocusReturns) {
    Frame(0);
    BackendEvent lost;
    lost.type = BackendEvent::Type::FocusLost;
    backend.Push(lost);
    Frame(1.0 / 60);
    EXPECT_TRUE(loop.Paused());
    EXPECT_EQ(probe->pauses, 1);
    int updates = probe->updates;
    // Five seconds pass on the clock here, yet the update count stays where it was.
    Frame(5.0);
    EXPECT_EQ(probe->updates, updates) << "no game time passes while paused";
    BackendEvent gained;
    gained.type = BackendEvent::Type::FocusGained;
    backend.Push(gained);
    Frame(1.0 / 60);
    EXPECT_FALSE(loop.Paused());
    EXPECT_EQ(probe->resumes, 1);
    // The frame that regains focus does update, but with zero elapsed time, so neither the pause
    // nor that frame's own 1/60 s reaches the game.
    EXPECT_EQ(probe->lastDt, 0.0f) << "the paused time is not one long step";
    // Four frames ran in this test, and each of them drew, including those spent paused.
    EXPECT_EQ(probe->renders, 4) << "drawing goes on while paused";
}

TEST_F(FrameLoopTest, QuitEventStopsTheLoopAndScriptedInputArrives) {
    auto script = InputScript::Parse("1 down 0 100 200\n2 up 0 100 200\n3 quit\n");
    ASSERT_TRUE(script);
    loop.SetInputScript(*script);
    int downs = 0;
    loop.GetScene()->GetInput().AddPointerListener([&](const PointerEvent& e) {
        if (e.phase == PointerPhase::Down) {
            ++downs;
            EXPECT_EQ(e.position, (Vec2{100, 200}));
        }
    });
    // The limit of 100 frames is a backstop, so that a quit event that never arrives ends in a
    // failed check and not in an endless loop.
    loop.Run(100);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(loop.QuitRequested());
    // The script numbers frames from 0, and the frame that receives the quit is still counted:
    // frames 0 to 3 make 4.
    EXPECT_EQ(loop.FrameIndex(), 4);
}

TEST_F(FrameLoopTest, FocusLossCancelsPressesInFlight) {
    Frame(0);
    std::vector<PointerPhase> phases;
    loop.GetScene()->GetInput().AddPointerListener([&](const PointerEvent& e) { phases.push_back(e.phase); });
    BackendEvent down;
    down.type = BackendEvent::Type::Pointer;
    down.pointer = PointerEvent{PointerPhase::Down, 0, {1, 1}};
    backend.Push(down);
    Frame(1.0 / 60);
    BackendEvent lost, gained;
    lost.type = BackendEvent::Type::FocusLost;
    gained.type = BackendEvent::Type::FocusGained;
    backend.Push(lost);
    Frame(1.0 / 60);
    backend.Push(gained);
    Frame(1.0 / 60);
    // The press ends with Cancel and not Up, so a listener can drop it without treating it as a
    // completed tap. Regaining focus adds no further event.
    EXPECT_EQ(phases, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Cancel}));
    EXPECT_EQ(loop.GetScene()->GetInput().PointerCount(), 0);
}

TEST_F(FrameLoopTest, SceneSwitchDuringAFrameWaitsForItsEnd) {
    // A component that replaces the running scene from its own Update.
    struct Switcher : Component {
        FrameLoop* loop = nullptr;
        bool* destroyedEarly = nullptr;
        // Set while Update is on the stack, so OnDestroy can tell whether the scene was torn down
        // underneath it.
        bool inUpdate = false;
        void Update(float) override {
            inUpdate = true;
            auto next = std::make_unique<Scene>("next");
            next->CreateGameObject("Marker");
            // The old scene owns this component, so destroying it right here would free the object
            // whose method is still running, and the next line would write to freed memory.
            loop->SetScene(std::move(next));
            inUpdate = false;
        }
        void OnDestroy() override {
            if (inUpdate) *destroyedEarly = true;
        }
    };
    // Kept outside the component because the component no longer exists when the result is
    // checked.
    bool destroyedEarly = false;
    auto* s = loop.GetScene()->CreateGameObject("Switch")->AddComponent<Switcher>();
    s->loop = &loop;
    s->destroyedEarly = &destroyedEarly;
    Frame(1.0 / 60);
    EXPECT_FALSE(destroyedEarly);
    ASSERT_NE(loop.GetScene(), nullptr);
    EXPECT_EQ(loop.GetScene()->Name(), "next");
    EXPECT_NE(loop.GetScene()->Find("Marker"), nullptr);
    EXPECT_EQ(Scene::Current(), loop.GetScene());
}

TEST_F(FrameLoopTest, MultiTouchSwitchReachesTheScene) {
    // The switch is global and is set without touching the loop; the scene's input takes it over
    // when a frame runs. The test ends with it enabled, so later tests do not inherit the disabled
    // state.
    platform::SetMultiTouchEnabled(false);
    Frame(0);
    EXPECT_FALSE(loop.GetScene()->GetInput().MultiTouchEnabled());
    platform::SetMultiTouchEnabled(true);
    Frame(1.0 / 60);
    EXPECT_TRUE(loop.GetScene()->GetInput().MultiTouchEnabled());
}

}  // namespace
}  // namespace banked::engine
