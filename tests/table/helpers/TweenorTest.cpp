/*
 * Exercises Tweenor, which switches between child objects by key and activates the chosen one. The
 * fixture creates three children whose names are the keys; each test then adds the component,
 * collects the children and initializes, in that order. Play replaces the current animation, while
 * the additive calls switch a child without touching the current one. The last test joins this to
 * a real tween that starts when its object is activated.
 */
#include "table/helpers/Tweenor.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/tween/TweenManager.h"

namespace banked::table {
namespace {

class TweenorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::TweenManager::Instance().KillAll();
        root = scene.CreateGameObject("VMMain");
        // Creation order is kept in animations, so index 0 is ani_ui_in, 1 is ani_ui_out and 2 is
        // the tips entry.
        for (const char* key : {"ani_ui_in", "ani_ui_out", "ani_BeginTips_in "}) {
            engine::GameObject* child = scene.CreateGameObject(key, root);
            animations.push_back(child);
        }
    }
    Tweenor* Make(engine::GameObject* defaultAnimation = nullptr) {
        // The list is authored before the component wakes, as a scene would have it.
        auto* t = root->AddComponent<Tweenor>();
        return t;
        (void)defaultAnimation;
    }
    engine::Scene scene{"tweenor"};
    engine::GameObject* root = nullptr;
    std::vector<engine::GameObject*> animations;
};

TEST_F(TweenorTest, InitializeShowsTheDefaultOrTheFirst) {
    auto* tweenor = Make();
    tweenor->CollectChildren();
    tweenor->Initialize();
    EXPECT_EQ(tweenor->currentAnimation, animations[0]);
    EXPECT_TRUE(animations[0]->ActiveSelf());
    EXPECT_FALSE(animations[1]->ActiveSelf());
    tweenor->defaultAnimation = animations[1];
    // A second Initialize has to switch off the child shown by the first, or two would stay
    // visible.
    tweenor->Initialize();
    EXPECT_EQ(tweenor->currentAnimation, animations[1]);
    EXPECT_FALSE(animations[0]->ActiveSelf());
    EXPECT_TRUE(animations[1]->ActiveSelf());
}

TEST_F(TweenorTest, PlaySwitchesAndUnknownKeysChangeNothing) {
    auto* tweenor = Make();
    tweenor->CollectChildren();
    tweenor->Initialize();
    tweenor->Play("ani_ui_out");
    EXPECT_EQ(tweenor->currentAnimation, animations[1]);
    EXPECT_FALSE(animations[0]->ActiveSelf());
    tweenor->Play("ani_ui_gone");
    // A failed lookup must leave the old animation current and active, so a wrong key never blanks
    // the screen.
    EXPECT_EQ(tweenor->currentAnimation, animations[1]);
    EXPECT_TRUE(animations[1]->ActiveSelf());
    tweenor->Play("ani_BeginTips_in ");  // the trailing space is part of the key
    EXPECT_EQ(tweenor->currentAnimation, animations[2]);
    EXPECT_EQ(tweenor->Get("ani_BeginTips_in"), nullptr);
}

TEST_F(TweenorTest, AdditiveAnimationsLeaveTheCurrentOneAlone) {
    auto* tweenor = Make();
    tweenor->CollectChildren();
    tweenor->Initialize();
    tweenor->PlayAddtive("ani_ui_out");
    EXPECT_TRUE(animations[0]->ActiveSelf());
    EXPECT_TRUE(animations[1]->ActiveSelf());
    tweenor->StopAddtive("ani_ui_out");
    EXPECT_FALSE(animations[1]->ActiveSelf());
    EXPECT_EQ(tweenor->currentAnimation, animations[0]);
    // Stop works on the current animation, which the additive pair above left unchanged.
    tweenor->Stop();
    EXPECT_FALSE(animations[0]->ActiveSelf());
}

TEST_F(TweenorTest, ActivatingAnAnimationObjectPlaysItsTween) {
    engine::GameObject* panel = scene.CreateGameObject("Panel");
    auto* anim = animations[1]->AddComponent<engine::TweenAnimation>();
    anim->type = engine::TweenAnimation::Type::Scale;
    // The tween sits on the animation child but scales a separate panel, so hiding the child does
    // not hide what it animates.
    anim->target = panel;
    anim->endValue = {0, 0, 0};
    anim->duration = 0.2f;
    auto* tweenor = Make();
    tweenor->CollectChildren();
    tweenor->Initialize();
    // Initialize shows the first child, so the second one, which carries the tween, is inactive
    // and has not started.
    EXPECT_FALSE(anim->IsPlaying());
    tweenor->Play("ani_ui_out");
    EXPECT_TRUE(anim->IsPlaying());
    // Twenty frames are a third of a second, well past the 0.2 s duration.
    for (int i = 0; i < 20; ++i) scene.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 0.0f);
    // Played again from the start each time it is activated.
    panel->GetTransform().SetLocalScale({1, 1, 1});
    // Playing the other key deactivates ani_ui_out, which makes the next Play a fresh activation.
    tweenor->Play("ani_ui_in");
    tweenor->Play("ani_ui_out");
    scene.Tick(1.0 / 60);
    // One frame is a twelfth of the 0.2 s, so a tween begun again from full scale is still well
    // above half.
    EXPECT_GT(panel->GetTransform().LocalScale().x, 0.5f);
}

}  // namespace
}  // namespace banked::table
