/*
 * Builds timelines of tweens, intervals and callbacks, then advances the shared TweenManager by
 * hand and checks values at known times. The fixture supplies linear tweens over two floats, so an
 * expected value is simply the elapsed share of the distance. Appended items set the running end
 * of the timeline, while joined and inserted ones are placed against it. Later tests cover
 * looping, ownership of children, killing and completing, and a parameterized suite covers
 * children that a sequence turns away.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTo.h"

namespace banked::engine {
namespace {

class SequenceTest : public ::testing::Test {
  protected:
    void SetUp() override { TweenManager::Instance().KillAll(); }
    // The tweens hold references to x and y of this fixture, so they must be gone before it is
    // destroyed.
    void TearDown() override { TweenManager::Instance().KillAll(); }

    std::shared_ptr<Tweener> To(float& target, float end, float duration) {
        auto tween =
            TweenTo<float>([&target] { return target; }, [&target](float v) { target = v; }, end, duration);
        // Linear easing replaces the default curve so that half the time means half the distance.
        tween->SetEase(Ease::Linear);
        return tween;
    }
    void Step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) TweenManager::Instance().Update(dt);
    }

    float x = 0.0f;
    float y = 0.0f;
};

TEST_F(SequenceTest, AppendPlaysOneAfterAnotherFromWhereThePreviousEnded) {
    auto sequence = NewSequence();
    // The second tween reads its start when its turn comes, not when it is built. At 1.5 s it
    // therefore runs from 10 to 0 and is halfway, at 5. Had it read x at creation, it would go
    // from 0 to 0.
    sequence->Append(To(x, 10.0f, 1.0f)).Append(To(x, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.0f);
    Step(0.5f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    Step(1.0f);
    EXPECT_NEAR(x, 5.0f, 1e-4f) << "second move starts at 10 and is halfway back";
    Step(1.0f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTest, JoinRunsTogetherWithTheLastAppended) {
    auto sequence = NewSequence();
    // Join starts y together with the first x move, at time 0. After 0.25 s y has done half of its
    // 0.5 s and stands at 1. The joined tween is shorter than the move beside it, so the total
    // stays 1 + 1 = 2 s.
    sequence->Append(To(x, 1.0f, 1.0f)).Join(To(y, 2.0f, 0.5f)).Append(To(x, 3.0f, 1.0f));
    Step(0.25f);
    EXPECT_NEAR(x, 0.25f, 1e-4f);
    EXPECT_NEAR(y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.0f);
}

TEST_F(SequenceTest, InsertPlacesATweenAtAGivenTime) {
    auto sequence = NewSequence();
    // The inserted tween ends at 1.5 + 1.0 = 2.5 s, past the appended one, and so lengthens the
    // sequence. At 2.0 s it has played for 0.5 s.
    sequence->Append(To(x, 1.0f, 2.0f)).Insert(1.5f, To(y, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    Step(1.0f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, CallbacksFireAtTheirPlaceInOrder) {
    std::vector<std::string> calls;
    auto sequence = NewSequence();
    // The callbacks sit at 0, 0.5 and 1.0 s. The steps reach 0.1, 0.6 and 1.1 s, so each one
    // crosses exactly one of them. The last also ends the sequence, and the callback at the very
    // end must come before OnComplete.
    sequence->AppendCallback([&] { calls.push_back("begin"); })
        .Append(To(x, 1.0f, 0.5f))
        .AppendCallback([&] { calls.push_back("middle"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back("end"); })
        .OnComplete([&] { calls.push_back("complete"); });
    Step(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin"}));
    Step(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "middle"}));
    Step(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "middle", "end", "complete"}));
}

TEST_F(SequenceTest, InsertedCallbackAtTimeFiresOnceWhenCrossed) {
    int calls = 0;
    auto sequence = NewSequence();
    sequence->Append(To(x, 1.0f, 1.0f)).InsertCallback(0.5f, [&] { ++calls; });
    Step(0.4f);
    EXPECT_EQ(calls, 0);
    // The steps reach 0.6, 0.8 and 1.0 s. The first crosses 0.5 and the other two must not fire
    // the callback again.
    Step(0.2f, 3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenFromTheirStart) {
    int callbackCalls = 0;
    auto sequence = NewSequence();
    sequence->Append(To(x, 10.0f, 1.0f))
        .AppendCallback([&] { ++callbackCalls; })
        .SetLoops(3, LoopType::Restart);
    // This one update crosses a loop boundary: the first pass ends, its callback fires, and x is
    // replayed from 0 to the middle of the second pass. The next update reaches 3.5 s, past the 3
    // s total, and must still fire the callbacks of the two remaining passes.
    Step(1.5f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    Step(2.0f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_EQ(callbackCalls, 3);
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTest, YoyoLoopPlaysTheTimelineBackwards) {
    auto sequence = NewSequence();
    sequence->Append(To(x, 1.0f, 1.0f)).Append(To(y, 1.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
    Step(2.0f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    // In the backward pass the last child is undone first. At 2.5 s y is half undone and x is
    // untouched; at 3.5 s y is back at 0 and x is half undone.
    Step(0.5f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTest, ChildrenAreDrivenByTheSequenceOnly) {
    auto child = To(x, 1.0f, 1.0f);
    auto sequence = NewSequence();
    sequence->AppendInterval(1.0f).Append(child);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0.0f) << "the manager no longer advances a nested tween";
    EXPECT_TRUE(child->IsNested());
}

TEST_F(SequenceTest, ChildDelayCountsInTheTimeline) {
    auto sequence = NewSequence();
    auto child = To(x, 1.0f, 1.0f);
    child->SetDelay(0.5f);
    // The child's delay is part of its slot: 0.5 + 1.0 + 1.0 = 2.5 s. At 1.0 s x has moved for 0.5
    // s.
    sequence->Append(child).Append(To(y, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);
    Step(1.0f);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsChildren) {
    bool childCompleted = false;
    auto child = To(x, 1.0f, 1.0f);
    child->OnComplete([&] { childCompleted = true; });
    auto sequence = NewSequence();
    sequence->Append(child);
    Step(0.5f);
    // Killing leaves x where it was at 0.5 s. It neither jumps to the end nor runs the child's
    // OnComplete.
    sequence->Kill();
    Step(1.0f);
    EXPECT_FALSE(childCompleted);
    EXPECT_FALSE(child->IsActive());
    EXPECT_NEAR(x, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, CompleteRunsEveryRemainingCallback) {
    int calls = 0;
    auto sequence = NewSequence();
    sequence->Append(To(x, 1.0f, 1.0f)).AppendCallback([&] { ++calls; }).Append(To(y, 2.0f, 1.0f));
    // Called before any update, so the children have not started yet. Both must still reach their
    // ends, and the callback between them must run once.
    sequence->Complete();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
}

// Makes one unsuitable child. The float passed in is the fixture's x, for factories that need a
// value.
struct RefusedCase {
    const char* name;
    std::function<TweenPtr(float&)> make;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from SequenceTest.
class SequenceRefuses : public SequenceTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SequenceRefuses, BadChildIsLoggedAndLeftOut) {
    // The capture has to exist before Append, because the warning is logged during that call.
    LogCapture log;
    auto sequence = NewSequence();
    sequence->Append(GetParam().make(x));
    EXPECT_EQ(sequence->ItemCount(), 0u);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "sequence"));
}

INSTANTIATE_TEST_SUITE_P(Children, SequenceRefuses,
                         ::testing::Values(RefusedCase{"Null", [](float&) { return TweenPtr{}; }},
                                           RefusedCase{"Killed",
                                                       [](float& v) {
                                                           auto t = TweenFloat(v, 1.0f, 1.0f, [](float) {});
                                                           t->Kill();
                                                           return TweenPtr(t);
                                                       }},
                                           RefusedCase{"SpeedBased",
                                                       [](float&) {
                                                           auto t =
                                                               TweenFloat(0.0f, 1.0f, 1.0f, [](float) {});
                                                           t->SetSpeedBased();
                                                           return TweenPtr(t);
                                                       }},
                                           RefusedCase{"AlreadyInAnother",
                                                       [](float&) {
                                                           auto t =
                                                               TweenFloat(0.0f, 1.0f, 1.0f, [](float) {});
                                                           // The pointer to this first sequence is dropped at
                                                           // once, yet the child must still count as taken when
                                                           // the test appends it to a second one.
                                                           NewSequence()->Append(t);
                                                           return TweenPtr(t);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::engine
