/*
 * Drives an animator through simulated time in fixed ticks and checks which state it is in, what
 * its clips write to the scene and when clip events fire. Parameters set by a test are looked at
 * on the next tick, where a transition whose conditions all hold changes the state. The current
 * clip then moves the object's values and raises events as its time passes them. Most tests share
 * a cue with idle, strike and aimed states; the looping test builds a second animator of its own.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace banked::engine {
namespace {

AnimationClipRef Clip(std::string name, float length, bool loop, float fromX, float toX) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    // An empty path means the animator's own object; a child is reached by its name, as "Tip" is
    // further down.
    clip->AddTrack("", AnimProperty::LocalPositionX, AnimationCurve::Linear(fromX, toX));
    // The curve runs over 0..1; stretch it to the clip's length.
    clip->tracks.back().curve = AnimationCurve({{0, fromX}, {length, toX}}, false);
    return clip;
}

// The cue: idle until "IsHit", then a strike with an event at the impact, then back.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cue = scene.CreateGameObject("Cue");
        animator = cue->AddComponent<Animator>();
        animator->AddParameter("IsHit", Animator::ParamType::Bool);
        animator->AddParameter("ForceNormalized", Animator::ParamType::Float);
        animator->AddParameter("Aim", Animator::ParamType::Trigger);
        auto strike = Clip("Strike", 0.5f, false, -1.0f, 0.0f);
        // Event times are in seconds, so this one fires 0.4 s into the 0.5 s clip.
        strike->events.push_back({0.4f, "HitFinish"});
        // Idle is added first and is the state the animator starts in.
        animator->AddState("Idle", Clip("Idle", 1.0f, true, 0.0f, 0.0f));
        animator->AddState("Strike", strike);
        animator->AddState("Aimed", Clip("Aimed", 0.2f, false, 0.0f, 0.5f));
        animator->AddTransition("Idle", "Strike")
            .When(AnimCondition::If("IsHit"))
            .When(AnimCondition::Greater("ForceNormalized", 0.0f));
        // Both parts must hold: the strike has played to its end and IsHit is off again. A cue
        // whose IsHit stays on remains in Strike.
        animator->AddTransition("Strike", "Idle").ExitTime(1.0f).When(AnimCondition::IfNot("IsHit"));
        // An empty source name makes this a transition from any state.
        animator->AddTransition("", "Aimed").When(AnimCondition::If("Aim"));
        // Records the state at the moment of the event, so the list shows both how often it fired
        // and from where.
        animator->AddEventHandler("HitFinish", [this] { events.push_back(animator->CurrentState()); });
        scene.Tick(0.0);
    }
    void Run(float seconds) {
        // The small margin keeps rounding in the summed floats from adding a tick: Run(0.05f) is
        // exactly one tick.
        for (float t = 0; t < seconds - 1e-6f; t += 0.05f) scene.Tick(0.05);
    }
    Scene scene{"anim"};
    GameObject* cue = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, StartsInTheDefaultState) { EXPECT_EQ(animator->CurrentState(), "Idle"); }

TEST_F(AnimatorTest, TransitionNeedsEveryCondition) {
    animator->SetBool("IsHit", true);
    Run(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Idle") << "force is still zero";
    animator->SetFloat("ForceNormalized", 0.6f);
    Run(0.05f);
    EXPECT_EQ(animator->CurrentState(), "Strike");
}

TEST_F(AnimatorTest, ClipDrivesTheValueAndTheEventFiresOnceAtItsTime) {
    animator->SetFloat("ForceNormalized", 1.0f);
    animator->SetBool("IsHit", true);
    Run(0.05f);
    ASSERT_EQ(animator->CurrentState(), "Strike");
    // Five ticks bring the strike to 0.25 s of 0.5 s, so x is halfway from -1 to 0. One tick moves
    // x by 0.1, so the tolerance of 0.06 also catches being a tick off. The event at 0.4 s is
    // still ahead.
    Run(0.25f);
    EXPECT_NEAR(cue->GetTransform().LocalPosition().x, -0.5f, 0.06f);
    EXPECT_TRUE(events.empty());
    Run(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"Strike"}));
    EXPECT_EQ(animator->CurrentState(), "Strike") << "exit needs IsHit off";
    animator->SetBool("IsHit", false);
    Run(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
    animator->SetTrigger("Aim");
    Run(0.05f);
    EXPECT_EQ(animator->CurrentState(), "Aimed");
    // A trigger is read like a bool; it is off again because the transition used it up.
    EXPECT_FALSE(animator->GetBool("Aim"));
    Run(0.5f);
    EXPECT_EQ(animator->CurrentState(), "Aimed") << "any-state transitions do not re-enter their target";
}

TEST_F(AnimatorTest, PlayJumpsAndUnknownStatesAreLoggedAndIgnored) {
    animator->Play("Strike", 0.5f);
    EXPECT_EQ(animator->CurrentState(), "Strike");
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f);
    LogCapture log;
    animator->Play("ani_missing");
    EXPECT_EQ(animator->CurrentState(), "Strike");
    EXPECT_TRUE(log.Contains("ani_missing"));
    animator->SetBool("NoSuchParameter", true);
    EXPECT_TRUE(log.Contains("NoSuchParameter"));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventEveryLoop) {
    auto blink = std::make_shared<AnimationClip>();
    blink->length = 0.2f;
    blink->loop = true;
    blink->events.push_back({0.1f, "Blink"});
    GameObject* o = scene.CreateGameObject("Lamp");
    auto* lamp = o->AddComponent<Animator>();
    lamp->AddState("On", blink);
    int blinks = 0;
    // Adds 1 for a matching name and 0 otherwise; onEvent passes on events that have no handler of
    // their own.
    lamp->onEvent.Add([&](const std::string& name) { blinks += name == "Blink"; });
    scene.Tick(0.0);
    for (int i = 0; i < 20; ++i) scene.Tick(0.05);  // one second: five loops
    EXPECT_EQ(blinks, 5);
}

TEST_F(AnimatorTest, TracksReachChildrenByPathAndSetActive) {
    GameObject* tip = scene.CreateGameObject("Tip", cue);
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.0f;
    // The value holds at 1 until 0.5 s and falls to 0 by 0.51 s, which makes it nearly a switch.
    // Run(0.6f) below ends past that drop.
    clip->AddTrack("Tip", AnimProperty::Active, AnimationCurve({{0, 1}, {0.5f, 1}, {0.51f, 0}}, false));
    animator->AddState("Fade", clip);
    animator->Play("Fade");
    EXPECT_TRUE(tip->ActiveSelf());
    Run(0.6f);
    EXPECT_FALSE(tip->ActiveSelf());
}

}  // namespace
}  // namespace banked::engine
