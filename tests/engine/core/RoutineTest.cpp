/*
 * Advances a Scene by hand and checks in which frame delayed handlers, coroutines and named timers
 * run. A test starts work on the host component, ticks simulated time, then reads counters or
 * vectors that the handlers captured by reference. SetUp ticks once beforehand, because the frame
 * counts assume a host that is already started. The parameterized suites run one test body over a
 * table of waits or of ways to stop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace banked::engine {
namespace {

// Thirty of these make half a second, hence the counts of 29 silent frames and a firing on the
// 30th.
constexpr double kFrame = 1.0 / 60.0;

// A scene with one host component; Run(n) ticks n frames of 1/60 s and records, for each
// frame, whether the handler had fired by then.
class RoutineTest : public ::testing::Test {
  public:
    void SetUp() override {
        hostObject = scene.CreateGameObject("Host");
        host = hostObject->AddComponent<Component>();
        scene.Tick(kFrame);  // the host is started and time is running
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(kFrame);
    }
    // Public because the stop functions in the case table are lambdas outside the class that reach
    // the scene through a RoutineTest reference.
    Scene scene;
    GameObject* hostObject = nullptr;
    Component* host = nullptr;
};

struct DelayCase {
    const char* name;
    Wait wait;
    int framesBeforeFiring;  // frames ticked after starting, in which it has not fired yet
};

class RoutineDelay : public RoutineTest, public ::testing::WithParamInterface<DelayCase> {};

// Brackets the firing from both sides: still silent after framesBeforeFiring frames, fired after
// one more. A row with 0 goes straight to that one frame.
TEST_P(RoutineDelay, FiresInTheFrameItsWaitEnds) {
    int fired = 0;
    host->StartRoutine(GetParam().wait, [&] { ++fired; });
    EXPECT_EQ(fired, 0) << "never at once";
    Run(GetParam().framesBeforeFiring);
    EXPECT_EQ(fired, 0);
    Run(1);
    EXPECT_EQ(fired, 1);
    Run(100);
    EXPECT_EQ(fired, 1) << "once only";
}

// Zero and negative waits end in the next frame, as WaitFrame does. A wait of exactly one frame
// ends there too, so elapsed time equal to the wait counts as finished. The realtime row takes 15
// frames for 0.25 s, so realtime also follows the ticks here.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineDelay,
                         ::testing::Values(DelayCase{"NextFrame", WaitFrame(), 0},
                                           DelayCase{"ZeroSeconds", WaitSeconds(0), 0},
                                           DelayCase{"NegativeSeconds", WaitSeconds(-1), 0},
                                           DelayCase{"HalfSecond", WaitSeconds(0.5), 29},
                                           DelayCase{"OneFrameOfTime", WaitSeconds(kFrame), 0},
                                           DelayCase{"Realtime", WaitSecondsRealtime(0.25), 14}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
    const char* name;
    std::function<void(RoutineTest&, RoutineId)> stop;
};

class RoutineStop : public RoutineTest, public ::testing::WithParamInterface<StopCase> {
  protected:
    GameObject* HostObject() { return hostObject; }
};

// The 0.1 s wait takes 6 frames. Stopping after 2 leaves the handler pending, and 30 more frames
// go well past its due time, so a count of 0 means dropped, not late.
TEST_P(RoutineStop, PreventsThePendingHandler) {
    int fired = 0;
    RoutineId id = host->StartRoutine(WaitSeconds(0.1), [&] { ++fired; });
    // Zero is what StartRoutine returns when it starts nothing; without this check the test could
    // pass with no routine to stop.
    ASSERT_NE(id, 0u);
    Run(2);
    GetParam().stop(*this, id);
    Run(30);
    EXPECT_EQ(fired, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineStop,
    ::testing::Values(
        StopCase{"Cancel",
                 [](RoutineTest& t, RoutineId id) {
                     t.scene.Find("Host")->GetComponent<Component>()->StopRoutine(id);
                 }},
        StopCase{"StopAll",
                 [](RoutineTest& t, RoutineId) {
                     t.scene.Find("Host")->GetComponent<Component>()->StopAllRoutines();
                 }},
        StopCase{"DeactivateHost", [](RoutineTest& t, RoutineId) { t.scene.Find("Host")->SetActive(false); }},
        StopCase{"DeactivateAndReactivate",
                 [](RoutineTest& t, RoutineId) {
                     GameObject* o = t.scene.Find("Host");
                     o->SetActive(false);
                     o->SetActive(true);  // a dropped routine does not come back
                 }},
        StopCase{"DeactivateParent",
                 [](RoutineTest& t, RoutineId) {
                     GameObject* o = t.scene.Find("Host");
                     GameObject* p = t.scene.CreateGameObject("P");
                     o->GetTransform().SetParent(&p->GetTransform());
                     // The host itself is not deactivated; its routine has to end because its
                     // parent went inactive.
                     p->SetActive(false);
                 }},
        StopCase{"DestroyHostObject", [](RoutineTest& t, RoutineId) { Destroy(t.scene.Find("Host")); }},
        StopCase{
            "DestroyHostComponent",
            [](RoutineTest& t, RoutineId) { Destroy(t.scene.Find("Host")->GetComponent<Component>()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Enabled and active are separate states: a disabled component on an active object keeps its
// routines.
TEST_F(RoutineTest, DisablingTheComponentAloneDoesNotStopIt) {
    int fired = 0;
    host->StartRoutine(WaitFrame(), [&] { ++fired; });
    host->SetEnabled(false);
    Run(1);
    EXPECT_EQ(fired, 1);
}

// The start is refused, not postponed: reactivating the object later does not revive the handler.
TEST_F(RoutineTest, InactiveHostStartsNothing) {
    hostObject->SetActive(false);
    LogCapture log;
    int fired = 0;
    EXPECT_EQ(host->StartRoutine(WaitFrame(), [&] { ++fired; }), 0u);
    hostObject->SetActive(true);
    Run(3);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, AComponentNotYetAttachedStartsNothing) {
    struct Eager : Component {
        // Starts at 99 so that the 0 checked below must come from StartRoutine.
        RoutineId id = 99;
        Eager() {
            id = StartRoutine(WaitFrame(), [] {});
        }
    };
    LogCapture log;
    EXPECT_EQ(hostObject->AddComponent<Eager>()->id, 0u);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "not attached"));
}

// A handler that returns a Wait runs again when that wait ends, and std::nullopt finishes it.
// Three frames give three polls, the fourth poll sees loaded and ends the routine, and the last
// two frames add none.
TEST_F(RoutineTest, StepRoutinePollsOncePerFrameUntilDone) {
    int polls = 0;
    bool loaded = false;
    host->StartRoutine(WaitFrame(), [&]() -> std::optional<Wait> {
        ++polls;
        if (!loaded) return WaitFrame();
        return std::nullopt;
    });
    Run(3);
    EXPECT_EQ(polls, 3);
    loaded = true;
    Run(3);
    EXPECT_EQ(polls, 4);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

// The vector is held by reference across both waits, so it must outlive the last resume.
Routine Steps(std::vector<int>& log) {
    log.push_back(1);
    co_await WaitFrame();
    log.push_back(2);
    co_await WaitSeconds(0.5);
    log.push_back(3);
}

// The body runs up to its first co_await inside StartRoutine, unlike a plain handler. The 0.5 s
// wait begins in frame 1, where the body resumes, so 29 more frames are silent and frame 31 adds
// the 3.
TEST_F(RoutineTest, CoroutineRunsToItsFirstWaitAtOnce) {
    std::vector<int> log;
    host->StartRoutine(Steps(log));
    EXPECT_EQ(log, std::vector<int>{1});
    Run(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    Run(29);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    Run(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, ACoroutineDestroyedWithItsHostIsNotResumed) {
    std::vector<int> log;
    host->StartRoutine(Steps(log));
    Destroy(hostObject);
    Run(40);
    EXPECT_EQ(log, std::vector<int>{1});
}

// Both handlers fall due in the same frame, the throwing one first, so the exception must not end
// the pass over the other routines.
TEST_F(RoutineTest, AThrowingHandlerIsLoggedAndDropped) {
    LogCapture log;
    host->StartRoutine(WaitFrame(), [] { throw std::runtime_error("handler broke"); });
    int fired = 0;
    host->StartRoutine(WaitFrame(), [&] { ++fired; });
    Run(2);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "handler broke"));
    EXPECT_EQ(fired, 1) << "the next routine still runs";
}

TEST_F(RoutineTest, HandlersRunInStartOrder) {
    std::vector<int> order;
    // The index is captured by value because the loop moves on while the handlers are still
    // pending.
    for (int i = 0; i < 4; ++i) host->StartRoutine(WaitSeconds(0), [&order, i] { order.push_back(i); });
    Run(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

// At scale 0.5 a frame adds 1/120 s of game time, so the 0.5 s wait takes 60 frames instead of 30.
TEST_F(RoutineTest, TimeScaleStretchesGameTimeWaits) {
    scene.SetTimeScale(0.5);
    int fired = 0;
    host->StartRoutine(WaitSeconds(0.5), [&] { ++fired; });
    Run(59);
    EXPECT_EQ(fired, 0);
    Run(1);
    EXPECT_EQ(fired, 1);
}

// Named repeating timers.
TEST_F(RoutineTest, RepeatingTimerFiresOnScheduleWithoutDrift) {
    std::vector<uint64_t> frames;
    host->InvokeRepeating(
        "Countdown", [&] { frames.push_back(scene.Time().frameCount); }, 0.5, 0.5);
    uint64_t start = scene.Time().frameCount;
    EXPECT_TRUE(host->IsInvoking("Countdown"));
    // Firings are due at frames 30, 60, 90 and 120, with one frame to spare.
    Run(121);
    ASSERT_EQ(frames.size(), 4u);
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i] - start, 30 * (i + 1));
}

// Half a second is 22.5 frames here, so firings land on frames 23, 45, 68, 90 and so on. Each due
// time must follow from the previous due time; counting from the frame that fired would take 23
// frames a time and give 19 firings in 450.
TEST_F(RoutineTest, RepeatingTimerKeepsItsRateAtAnOddFrameRate) {
    int fired = 0;
    host->InvokeRepeating(
        "Tick", [&] { ++fired; }, 0.5, 0.5);
    // 45 frames per second for ten seconds: twenty firings, not fewer.
    for (int i = 0; i < 450; ++i) scene.Tick(1.0 / 45);
    EXPECT_EQ(fired, 20);
}

struct TimerStopCase {
    const char* name;
    std::function<void(Scene&, Component&)> stop;
    bool otherTimerSurvives;
};

class TimerStop : public RoutineTest, public ::testing::WithParamInterface<TimerStopCase> {};

// Both timers are first due after 6 frames, so the stop after 1 frame precedes any firing. Timer B
// then tells a stop by name from one that ends everything on the host.
TEST_P(TimerStop, StopsTheTimer) {
    int a = 0, b = 0;
    host->InvokeRepeating(
        "A", [&] { ++a; }, 0.1, 0.1);
    host->InvokeRepeating(
        "B", [&] { ++b; }, 0.1, 0.1);
    Run(1);
    GetParam().stop(scene, *host);
    Run(60);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b > 0, GetParam().otherTimerSurvives);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TimerStop,
    ::testing::Values(TimerStopCase{"CancelByName", [](Scene&, Component& c) { c.CancelInvoke("A"); }, true},
                      TimerStopCase{"CancelAll", [](Scene&, Component& c) { c.CancelInvoke(); }, false},
                      TimerStopCase{"Deactivate",
                                    [](Scene&, Component& c) { c.GetGameObject().SetActive(false); }, false},
                      TimerStopCase{"Destroy", [](Scene&, Component& c) { Destroy(&c); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A handler may cancel its own timer while it runs. The third run comes about 0.2 s after the
// first, which leaves most of the 120 frames to reveal a fourth.
TEST_F(RoutineTest, InvokeOnceAndCancelFromInsideTheHandler) {
    int once = 0, repeats = 0;
    host->Invoke(
        "Once", [&] { ++once; }, 0);
    host->InvokeRepeating(
        "Self",
        [&] {
            if (++repeats == 3) host->CancelInvoke("Self");
        },
        0, 0.1);
    Run(120);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 3);
    EXPECT_FALSE(host->IsInvoking("Once"));
    EXPECT_FALSE(host->IsInvoking("Self"));
}

}  // namespace
}  // namespace banked::engine
