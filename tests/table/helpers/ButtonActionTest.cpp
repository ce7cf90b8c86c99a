/*
 * Drives a button's press feedback with pointer events queued at its centre and reads the result
 * from its transform. Ticking the scene delivers the events and advances the tweens, so the checks
 * depend on how much time has run. An enabled button changes scale, and a disabled one shakes
 * sideways instead.
 */
#include "table/helpers/ButtonAction.h"

#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/ui/UiBuilder.h"

namespace banked::table {
namespace {

using namespace banked::engine;

class ButtonActionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tween manager is shared between tests, so tweens left by an earlier one are dropped
        // first.
        TweenManager::Instance().KillAll();
        Canvas* canvas = ui::CreateCanvas(scene, "Canvas");
        Image* image =
            ui::CreateImage(canvas->GetGameObject(), "Button_Play", "", {{0.5f, 0.5f}, {0, 0}, {200, 80}});
        button = image->GetGameObject().AddComponent<Button>();
        action = image->GetGameObject().AddComponent<ButtonAction>();
        scene.Tick(0.016);
        centre = image->ScreenRect().Center();
    }
    // Queue only stores the event; the tick delivers it, so each call also costs one frame of
    // animation.
    void Pointer(PointerPhase phase) {
        scene.GetInput().Queue(PointerEvent{phase, 0, centre});
        scene.Tick(1.0 / 60);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) scene.Tick(1.0 / 60);
    }
    float ScaleX() const { return action->GetTransform().LocalScale().x; }
    float X() const { return action->GetTransform().LocalPosition().x; }

    Scene scene{"button"};
    Button* button = nullptr;
    ButtonAction* action = nullptr;
    Vec2 centre;
};

TEST_F(ButtonActionTest, PressShrinksAndReleaseBouncesBack) {
    Pointer(PointerPhase::Down);
    Run(0.15f);
    EXPECT_NEAR(ScaleX(), 0.95f, 1e-4f);
    Pointer(PointerPhase::Up);
    float peak = 0;
    // Twelve steps of 1/240 s cover 0.05 s. At 60 frames a second that would be three samples,
    // which could miss the top of the bounce.
    for (int i = 0; i < 12; ++i) {
        scene.Tick(1.0 / 240);
        peak = std::max(peak, ScaleX());
    }
    EXPECT_GT(peak, 1.05f) << "a bounce toward 1.1";
    Run(0.2f);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f);
}

TEST_F(ButtonActionTest, LeavingWhilePressedRestoresTheScaleAtOnce) {
    Pointer(PointerPhase::Down);
    Run(0.15f);
    PointerEventData data;
    action->OnPointerExit(data);
    // No tick runs between the exit and this check, so the scale has to be set directly and not
    // tweened back.
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_FALSE(action->isEnter);
}

TEST_F(ButtonActionTest, DisabledButtonShakesOnceAndIgnoresPressesMeanwhile) {
    button->interactable = false;
    const float x0 = X();
    Pointer(PointerPhase::Down);
    EXPECT_FALSE(action->isActive);
    float widest = 0;
    // Nine frames, or 0.15 s, sample the shake while it runs; the widest offset must be visible
    // yet within 10 units.
    for (int i = 0; i < 9; ++i) {
        scene.Tick(1.0 / 60);
        widest = std::max(widest, std::abs(X() - x0));
    }
    EXPECT_GT(widest, 2.0f);
    EXPECT_LE(widest, 10.0f + 1e-3f);
    EXPECT_FLOAT_EQ(action->GetTransform().LocalPosition().y, 0.0f) << "only sideways";
    Pointer(PointerPhase::Up);
    Pointer(PointerPhase::Down);  // during the shake: ignored
    // A second press that was not ignored could add another tween here.
    EXPECT_EQ(TweenManager::Instance().TweensOf(&action->GetGameObject()).size(), 1u);
    Run(0.3f);
    EXPECT_TRUE(action->isActive);
    EXPECT_NEAR(X(), x0, 1e-4f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f) << "no press feedback on a disabled button";
}

TEST_F(ButtonActionTest, NothingWhileInactive) {
    action->isActive = false;
    Pointer(PointerPhase::Down);
    Run(0.15f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    // The press is not even recorded, so a later release has nothing to bounce back from.
    EXPECT_FALSE(action->isDown);
}

}  // namespace
}  // namespace banked::table
