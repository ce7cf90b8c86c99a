/*
 * Covers the life of a single tween: reading its start, advancing, looping, calling back,
 * completing and being killed. A helper builds tweens over one float of the fixture, and each test
 * moves the shared TweenManager forward by chosen amounts of time. A finished tween leaves the
 * manager unless auto-kill is turned off, so several tests look at both the value and the active
 * state. The later tests cover speed-based durations, reversed and relative ends, pausing, seeking
 * and the manager's time scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTo.h"

namespace banked::engine {
namespace {

// Every test starts and ends with an empty manager, so tweens of one test never run in another.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { TweenManager::Instance().KillAll(); }
    // Tweens from FloatTo capture this fixture by pointer, so none may outlive it.
    void TearDown() override { TweenManager::Instance().KillAll(); }

    std::shared_ptr<Tweener> FloatTo(float end, float duration) {
        // The getter lets the tween read its start late, when it first plays. The default easing
        // applies unless a test sets Linear.
        return TweenTo<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    void Step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) TweenManager::Instance().Update(dt);
    }

    float value = 0.0f;
};

TEST_F(TweenTest, LinearTweenReachesEachPointOnTime) {
    auto tween = FloatTo(10.0f, 1.0f);
    tween->SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    Step(0.5f);
    EXPECT_NEAR(value, 7.5f, 1e-4f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween->IsActive()) << "auto-kill after completion";
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheTweenFirstPlaysNotWhenCreated) {
    auto tween = FloatTo(10.0f, 1.0f);
    tween->SetEase(Ease::Linear).SetDelay(0.5f);
    value = 4.0f;  // changed after creation, before the delay ends
    // The delay is used up exactly, and the start is read as 4. Half of the remaining way to 10 is
    // 3, which gives 7.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    Step(0.5f);
    EXPECT_NEAR(value, 7.0f, 1e-4f);
}

TEST_F(TweenTest, CallbacksFireInOrderAndOnce) {
    std::vector<std::string> calls;
    int updates = 0;
    auto tween = FloatTo(1.0f, 0.2f);
    tween->OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { ++updates; })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    // The tween lasts two of the five steps. The other three must not add updates or repeat
    // callbacks.
    Step(0.1f, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_EQ(updates, 2);
}

TEST_F(TweenTest, DelayHoldsTheStart) {
    bool started = false;
    auto tween = FloatTo(1.0f, 1.0f);
    tween->SetDelay(0.3f).OnStart([&] { started = true; });
    Step(0.2f);
    EXPECT_FALSE(started);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.2f);
    EXPECT_TRUE(started);
    // Elapsed leaves out the delay: 0.4 - 0.3 = 0.1.
    EXPECT_NEAR(tween->Elapsed(), 0.1f, 1e-5f);
}

// One looping setup with the value expected after a single update of the given time. A loop count
// of -1 repeats without end.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float time;
    float expected;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAtTime) {
    const LoopCase& c = GetParam();
    FloatTo(1.0f, 1.0f)->SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    // The whole time passes in one update, so several loops may be crossed at once. In a yoyo, odd
    // loops run forward and even ones back: at 1.25 s the second loop gives 1 - 0.25 = 0.75. A
    // time past the end stops at the final value, which is 0 after two yoyo loops and 1 after two
    // restarts.
    Step(c.time);
    EXPECT_NEAR(value, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(RestartAndYoyo, TweenLoops,
                         ::testing::Values(LoopCase{"RestartSecondLoop", 3, LoopType::Restart, 1.25f, 0.25f},
                                           LoopCase{"YoyoComesBack", 2, LoopType::Yoyo, 1.25f, 0.75f},
                                           LoopCase{"YoyoThirdLoopForward", 3, LoopType::Yoyo, 2.5f, 0.5f},
                                           LoopCase{"YoyoEndsAtStartAfterEvenLoops", 2, LoopType::Yoyo, 5.0f,
                                                    0.0f},
                                           LoopCase{"RestartEndsAtEnd", 2, LoopType::Restart, 5.0f, 1.0f},
                                           LoopCase{"EndlessKeepsGoing", -1, LoopType::Restart, 10.4f, 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, StepCompleteFiresEveryLoopCompleteOnlyAtTheEnd) {
    int steps = 0;
    int completes = 0;
    FloatTo(1.0f, 0.5f)->SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    // Two seconds run past the 1.5 s that three loops take, so extra steps would reveal a repeated
    // callback.
    Step(0.1f, 20);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompleting) {
    bool completed = false;
    auto tween = FloatTo(10.0f, 1.0f);
    tween->SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Step(0.5f);
    tween->Kill();
    Step(1.0f);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    bool completed = false;
    auto tween = FloatTo(10.0f, 1.0f);
    tween->OnComplete([&] { completed = true; });
    Step(0.1f);
    // The jump to the end and OnComplete both happen inside this call, with no further update.
    tween->Kill(true);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, CompleteBeforeTheFirstUpdateStillCapturesTheStart) {
    value = 2.0f;
    auto tween = FloatTo(6.0f, 1.0f);
    // No update has run, so Complete itself must start the tween before finishing it.
    tween->Complete();
    EXPECT_FLOAT_EQ(value, 6.0f);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, KillByTargetLeavesOtherTweensAlone) {
    int a = 0;
    int b = 0;
    // The target serves as a key compared by address. The values of a and b play no part.
    FloatTo(1.0f, 1.0f)->SetTarget(&a);
    FloatTo(1.0f, 1.0f)->SetTarget(&a);
    auto other = FloatTo(1.0f, 1.0f);
    other->SetTarget(&b);
    EXPECT_EQ(TweenManager::Instance().Kill(&a), 2);
    EXPECT_TRUE(other->IsActive());
    // The tweens were already killed, so a second call finds none to count.
    EXPECT_EQ(TweenManager::Instance().Kill(&a), 0);
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
    value = 2.0f;
    auto tween = FloatTo(7.0f, 10.0f);  // 10 units per second over 5 units
    tween->SetSpeedBased().SetEase(Ease::Linear);
    Step(0.25f);
    // The duration is known once the tween has started and read its start: 5 units at 10 per
    // second is 0.5 s. After 0.25 s the value is halfway from 2 to 7.
    EXPECT_NEAR(tween->Duration(), 0.5f, 1e-5f);
    EXPECT_NEAR(value, 4.5f, 1e-4f);
}

TEST_F(TweenTest, ZeroLengthSpeedBasedMoveCompletesOnceOnItsFirstUpdate) {
    value = 3.0f;
    int completes = 0;
    // Start and end are equal, so the duration works out as 0 / 10 = 0. Completion must still wait
    // for an update and must not repeat on later ones.
    FloatTo(3.0f, 10.0f)->SetSpeedBased().OnComplete([&] { ++completes; });
    EXPECT_EQ(completes, 0) << "nothing happens before the first update";
    Step(1.0f / 60.0f, 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, FromPlaysTowardTheCurrentValue) {
    value = 5.0f;
    FloatTo(0.0f, 1.0f)->From().SetEase(Ease::Linear);
    // From swaps the ends, so the tween runs from 0 to 5. Even a zero-length update writes the new
    // start value.
    Step(0.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.5f);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
}

TEST_F(TweenTest, RelativeEndIsAnOffset) {
    value = 1.0f;
    FloatTo(2.0f, 1.0f)->SetRelative();
    // The end is the start plus the offset, 1 + 2 = 3, and the step runs past the duration to
    // reach it.
    Step(2.0f);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, PausedTweenDoesNotAdvance) {
    auto tween = FloatTo(1.0f, 1.0f);
    tween->SetEase(Ease::Linear);
    Step(0.25f);
    tween->Pause();
    Step(0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    tween->Play();
    Step(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, KillingAnotherTweenFromACallbackIsSafe) {
    auto second = FloatTo(1.0f, 1.0f);
    auto first = TweenFloat(0.0f, 1.0f, 0.1f, [](float) {});
    // The kill happens while the manager is in the middle of an update that also covers the other
    // tween. The callback holds its own shared pointer, so that tween still exists when it is
    // called.
    first->OnComplete([second] { second->Kill(); });
    Step(0.2f);
    EXPECT_FALSE(second->IsActive());
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTime) {
    int calls = 0;
    DelayedCall(0.5f, [&] { ++calls; });
    // The steps reach 0.4 s, just short of the 0.5 s delay. The next three pass it at 0.6 s and go
    // on to show that the call is not repeated.
    Step(0.2f, 2);
    EXPECT_EQ(calls, 0);
    Step(0.2f, 3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, GotoShowsAnyPointAndRestartGoesBack) {
    auto tween = FloatTo(8.0f, 2.0f);
    // Without auto-kill the tween stays usable for seeking and restarting.
    tween->SetEase(Ease::Linear).SetAutoKill(false);
    // Goto shows the value at 1 s of 2 s, half of 8, and leaves the tween paused. Restart returns
    // to 0 and plays again, so 0.5 s later it is at a quarter, 2.
    tween->Goto(1.0f);
    EXPECT_NEAR(value, 4.0f, 1e-4f);
    EXPECT_FALSE(tween->IsPlaying());
    tween->Restart();
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    Step(0.5f);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
}

TEST_F(TweenTest, TimeScaleSpeedsEveryTween) {
    FloatTo(1.0f, 1.0f)->SetEase(Ease::Linear);
    TweenManager::Instance().timeScale = 2.0f;
    Step(0.25f);
    // The scale belongs to the shared manager and would speed up later tests if it were not set
    // back. Here 0.25 s at double speed counts as 0.5 s.
    TweenManager::Instance().timeScale = 1.0f;
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace banked::engine
