/*
 * Checks the camera helpers and the trail reset in small scenes built inside each test. The
 * adapter cases set a screen size, tick once and compare a plain camera and a virtual camera with
 * the same expected value. The constraint test copies one camera onto another, and the trail test
 * switches an object off and on to see that old points are gone.
 */
#include <gtest/gtest.h>

#include "engine/camera/Screen.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "table/helpers/CameraAdapter.h"
#include "table/helpers/CameraConstraint.h"
#include "table/helpers/TrailRendererReset.h"

namespace banked::table {
namespace {

using namespace banked::engine;

// authored and expected are an orthographic size or a field of view in degrees, depending on
// orthographic.
struct AdaptCase {
    const char* name;
    float screenW, screenH;
    bool orthographic;
    float authored, expected;
};

class Adapters : public ::testing::TestWithParam<AdaptCase> {
  protected:
    // The screen size is shared state, so the design size is put back for the tests that follow.
    void TearDown() override { Screen::SetSize(kDesignWidth, kDesignHeight); }
};

TEST_P(Adapters, CameraAndVirtualCameraWidenOnNarrowScreens) {
    const AdaptCase& c = GetParam();
    Screen::SetSize(static_cast<int>(c.screenW), static_cast<int>(c.screenH));
    Scene scene("adapt");
    auto* camera = scene.CreateGameObject("Camera")->AddComponent<Camera>();
    camera->orthographic = c.orthographic;
    // Both values get the authored number; the orthographic flag decides which one is checked
    // after the tick.
    camera->orthographicSize = camera->fieldOfView = c.authored;
    auto* adapter = camera->GetGameObject().AddComponent<CameraAdapter>();
    adapter->adapteWidth = 1080;
    adapter->adapteHeight = 1920;
    auto* shot = scene.CreateGameObject("CM vcam")->AddComponent<VirtualCamera>();
    shot->lens.orthographic = c.orthographic;
    shot->lens.orthographicSize = shot->lens.fieldOfView = c.authored;
    auto* vadapter = shot->GetGameObject().AddComponent<VirtualCameraAdapter>();
    vadapter->adapteWidth = 1080;
    vadapter->adapteHeight = 1920;
    scene.Tick(0.016);
    const float got = c.orthographic ? camera->orthographicSize : camera->fieldOfView;
    const float vgot = c.orthographic ? shot->lens.orthographicSize : shot->lens.fieldOfView;
    EXPECT_NEAR(got, c.expected, 1e-3f);
    EXPECT_NEAR(vgot, c.expected, 1e-3f);
    // After the tick the adapter's own field holds the adapted value, not the authored one, and
    // that includes originFieldOfView.
    EXPECT_NEAR(c.orthographic ? adapter->orthographicSize : adapter->originFieldOfView, c.expected, 1e-3f);
}

// The design aspect is 1080 / 1920 = 0.5625 and the narrow one 720 / 1600 = 0.45, so size 10
// becomes 10 × 0.5625 / 0.45 = 12.5. At 1200 / 1600 = 0.75 the screen is wider than the design and
// the size stays. In perspective the ratio applies to the tangent of the half angle, not to the
// angle itself.
INSTANTIATE_TEST_SUITE_P(Screens, Adapters,
                         ::testing::Values(AdaptCase{"NarrowOrthographic", 720, 1600, true, 10, 12.5f},
                                           AdaptCase{"DesignOrthographic", 1080, 1920, true, 10, 10},
                                           AdaptCase{"WiderOrthographic", 1200, 1600, true, 10, 10},
                                           // 2 atan(tan(30°) × 0.5625 / 0.45) = 71.635°
                                           AdaptCase{"NarrowPerspective", 720, 1600, false, 60, 71.6351f},
                                           AdaptCase{"DesignPerspective", 1080, 1920, false, 60, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraConstraintTest, CopiesOnlyAfterSetDirtyAndThenEveryFrame) {
    Scene scene("constraint");
    auto* main = scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
    main->orthographicSize = 7;
    main->GetTransform().SetPosition({1, 20, 2});
    auto* ui3d = scene.CreateGameObject("UI3DCamera")->AddComponent<Camera>();
    auto* constraint = ui3d->GetGameObject().AddComponent<CameraConstraint>();
    constraint->target = main;
    scene.Tick(0.016);
    EXPECT_FLOAT_EQ(ui3d->orthographicSize, 6.4f) << "nothing before SetDirty";
    constraint->SetDirty();
    scene.Tick(0.016);
    EXPECT_FLOAT_EQ(ui3d->orthographicSize, 7.0f);
    EXPECT_EQ(ui3d->GetTransform().Position(), (Vec3{1, 20, 2}));
    // These edits come after the only SetDirty call, so they reach the other camera just because
    // the flag is still set.
    main->orthographic = false;
    main->fieldOfView = 45;
    main->nearClipPlane = 1;
    main->GetTransform().SetEulerAngles({0, 30, 0});
    scene.Tick(0.016);
    EXPECT_FALSE(ui3d->orthographic);
    EXPECT_FLOAT_EQ(ui3d->fieldOfView, 45);
    EXPECT_FLOAT_EQ(ui3d->nearClipPlane, 1);
    EXPECT_NEAR(ui3d->GetTransform().EulerAngles().y, 30, 1e-3f);
    EXPECT_TRUE(constraint->isDirty) << "stays set";
}

TEST(TrailRendererResetTest, ReenablingClearsTheOldStreak) {
    Scene scene("trail");
    GameObject* ball = scene.CreateGameObject("BallTrail");
    auto* trail = ball->AddComponent<TrailRenderer>();
    // Five seconds far outlast the four ticks below, so no point can expire and the empty trail
    // later must come from the reset.
    trail->time = 5;
    ball->AddComponent<TrailRendererReset>();
    for (int i = 0; i < 4; ++i) {
        ball->GetTransform().SetPosition({float(i), 0, 0});
        scene.Tick(0.016);
    }
    ASSERT_GT(trail->PositionCount(), 2);
    ball->SetActive(false);
    // Moved while inactive: a point kept from before would draw a line from x = 3 to the new
    // place.
    ball->GetTransform().SetPosition({-9, 0, -9});
    ball->SetActive(true);
    // Checked before any tick, so the clearing happens during activation itself; the next tick
    // then lays the first new point.
    EXPECT_EQ(trail->PositionCount(), 0);
    scene.Tick(0.016);
    EXPECT_EQ(trail->PositionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), (Vec3{-9, 0, -9}));
}

}  // namespace
}  // namespace banked::table
