/*
 * Runs the interface tweens against a ticking scene and checks where colours, alpha, fill and
 * position end up. Tweens live in the TweenManager singleton, so each test starts by killing those
 * left by the one before. Run moves time on in fixed steps, which keeps the results repeatable.
 */
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/ui/UiBuilder.h"

namespace banked::engine {
namespace {

class UiTweensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TweenManager::Instance().KillAll();
        canvas = ui::CreateCanvas(scene, "Canvas");
        image = ui::CreateImage(canvas->GetGameObject(), "Image_Bar", "", {});
    }
    // Ticks in steps of 0.05 s. The small margin keeps float rounding in t from adding a step: 0.2
    // s is four ticks.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += 0.05f) scene.Tick(0.05);
    }
    Scene scene{"uitweens"};
    Canvas* canvas = nullptr;
    Image* image = nullptr;
};

TEST_F(UiTweensTest, FadesReachTheirAlpha) {
    auto* group = canvas->GetGameObject().AddComponent<CanvasGroup>();
    DOFade(*image, 0.0f, 0.1f);
    DOFade(*group, 0.25f, 0.1f);
    Run(0.2f);
    EXPECT_EQ(image->color.a, 0);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
}

// The linear ease makes half the time half the way, so 200, 100, 50 must read 100, 50, 25. The
// tolerance of 1 allows for rounding to whole channel values.
TEST_F(UiTweensTest, ColourTweensChannelByChannel) {
    image->color = Color{0, 0, 0, 255};
    DOColor(*image, Color{200, 100, 50, 255}, 1.0f)->SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(image->color.r, 100, 1);
    EXPECT_NEAR(image->color.g, 50, 1);
    EXPECT_NEAR(image->color.b, 25, 1);
}

TEST_F(UiTweensTest, FillAmountAndAnchoredPosition) {
    image->SetFillAmount(0.0f);
    DOFillAmount(*image, 0.8f, 0.1f);
    DOAnchorPos(*image->GetRectTransform(), {30, -40}, 0.1f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.8f);
    EXPECT_EQ(image->GetRectTransform()->AnchoredPosition(), (Vec2{30, -40}));
}

// The image goes at 0.1 s of a 0.5 s fade. Running a full second more must neither touch it nor
// report completion.
TEST_F(UiTweensTest, DestroyedGraphicStopsItsFade) {
    bool done = false;
    DOFade(*image, 0.0f, 0.5f)->OnComplete([&] { done = true; });
    Run(0.1f);
    scene.DestroyImmediate(&image->GetGameObject());
    Run(1.0f);
    EXPECT_FALSE(done);
}

}  // namespace
}  // namespace banked::engine
