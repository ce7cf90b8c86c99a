/*
 * Runs the transform tweens on an object in a small scene and checks where it stands, turns or
 * scales at known times. Some tests advance time through scene frames, which also proves that the
 * scene drives the manager; others update the manager directly for exact times. Moves, jumps,
 * paths, shakes, punches and rotations are covered first. The last tests tie a tween's life to its
 * object.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace banked::engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTweens : public ::testing::Test {
  protected:
    void SetUp() override {
        TweenManager::Instance().KillAll();
        // The scene owns the object, and this plain pointer dangles once the scene destroys it.
        object = scene.CreateGameObject("Ball");
    }
    void TearDown() override { TweenManager::Instance().KillAll(); }
    Transform& T() { return object->GetTransform(); }
    // Frames through the scene, so the driver (not the test) advances the tweens.
    void Run(float seconds, float step = 1.0f / 60.0f) {
        // The small slack keeps rounding in the running sum from adding an extra frame. 0.25 s at
        // 1/60 s is 15 frames.
        for (float t = 0; t < seconds - 1e-6f; t += step) scene.Tick(step);
    }

    Scene scene{"tweens"};
    GameObject* object = nullptr;
};

TEST_F(TransformTweens, SceneFramesDriveTheMove) {
    DOMove(T(), {6, 0, 3}, 0.5f)->SetEase(Ease::Linear);
    Run(0.25f);
    // A frame moves x by 0.2, so a tolerance of 0.05 leaves no room for a frame too many or too
    // few.
    ExpectNear(T().Position(), {3, 0, 1.5f}, 0.05f);
    Run(0.5f);
    ExpectNear(T().Position(), {6, 0, 3});
}

TEST_F(TransformTweens, SpeedBasedMoveTakesDistanceOverSpeed) {
    T().SetPosition({1, 3.167f, 1});
    bool done = false;
    auto tween = DOMove(T(), {4, 3.167f, 5}, 10.0f);  // 5 units at 10 units per second
    // SetSpeedBased turns the last argument of DOMove from seconds into units per second. The
    // distance is sqrt(3 * 3 + 4 * 4) = 5, so the move takes 0.5 s: unfinished at 0.4 s, done by
    // 0.55 s.
    tween->SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Run(0.4f);
    EXPECT_FALSE(done);
    Run(0.15f);
    EXPECT_TRUE(done);
    ExpectNear(T().Position(), {4, 3.167f, 5});
}

TEST_F(TransformTweens, JumpRisesByItsPowerHalfwayAndLands) {
    DOJump(T(), {2, 0, 0}, 5.0f, 1, 1.0f)->SetEase(Ease::Linear);
    // The zero-length update starts the tween without using up time, so the next one lands exactly
    // halfway.
    TweenManager::Instance().Update(0.0f);
    TweenManager::Instance().Update(0.5f);
    ExpectNear(T().Position(), {1, 5, 0});
    TweenManager::Instance().Update(0.5f);
    ExpectNear(T().Position(), {2, 0, 0});
}

TEST_F(TransformTweens, LinearPathVisitsEveryWaypointAtConstantSpeed) {
    // The path begins at the object's position, the origin, which makes two legs of length 1 in 2
    // s. At 0.5 s it is halfway along the first leg and at 1.5 s halfway along the second.
    DOPath(T(), {{1, 0, 0}, {1, 0, 1}}, 2.0f)->SetEase(Ease::Linear);
    TweenManager::Instance().Update(0.0f);
    TweenManager::Instance().Update(0.5f);
    ExpectNear(T().Position(), {0.5f, 0, 0}, 0.01f);
    TweenManager::Instance().Update(1.0f);
    ExpectNear(T().Position(), {1, 0, 0.5f}, 0.01f);
}

TEST_F(TransformTweens, CatmullRomPathPassesThroughItsPoints) {
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 1}, {2, 0, 0}};
    ExpectNear(EvaluatePath(points, PathType::CatmullRom, 0.0f), points[0]);
    // The two halves mirror each other, so half the path is the middle point. The tolerance is
    // wider than at the ends.
    ExpectNear(EvaluatePath(points, PathType::CatmullRom, 0.5f), points[1], 0.02f);
    ExpectNear(EvaluatePath(points, PathType::CatmullRom, 1.0f), points[2]);
}

TEST_F(TransformTweens, OrientedPathFacesWhereItGoes) {
    PathOptions options;
    options.orientToPath = true;
    DOPath(T(), {{3, 0, 0}}, 1.0f, options)->SetEase(Ease::Linear);
    TweenManager::Instance().Update(0.0f);
    TweenManager::Instance().Update(0.5f);
    EXPECT_NEAR(T().EulerAngles().y, 90.0f, 0.5f);  // heading along +x
}

TEST_F(TransformTweens, HorizontalShakeStaysOnItsAxisAndReturnsToTheStart) {
    T().SetLocalPosition({5, 1, 2});
    auto tween = DOShakePosition(T(), 0.3f, {10, 0, 0});
    float widest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        TweenManager::Instance().Update(0.01f);
        EXPECT_FLOAT_EQ(T().LocalPosition().y, 1.0f);
        EXPECT_FLOAT_EQ(T().LocalPosition().z, 2.0f);
        widest = std::max(widest, std::abs(T().LocalPosition().x - 5));
    }
    // Thirty steps of 0.01 s may add up to slightly less than 0.3 s. This extra step passes the
    // end for certain, and the start position must then be restored almost exactly.
    TweenManager::Instance().Update(0.05f);
    EXPECT_FALSE(tween->IsActive());
    ExpectNear(T().LocalPosition(), {5, 1, 2}, 1e-5f);
    EXPECT_GT(widest, 3.0f);
    EXPECT_LE(widest, 10.0f + 1e-3f);
}

TEST_F(TransformTweens, PunchSwingsTowardThePunchAndSettles) {
    DOPunchScale(T(), {0.2f, 0.2f, 0.2f}, 0.5f, 4, 0.5f);
    TweenManager::Instance().Update(0.0f);
    TweenManager::Instance().Update(0.05f);
    EXPECT_GT(T().LocalScale().x, 1.0f);
    TweenManager::Instance().Update(1.0f);
    ExpectNear(T().LocalScale(), {1, 1, 1}, 1e-5f);
}

TEST_F(TransformTweens, RelativeTurnOfAFullCircleTurnsAllTheWay) {
    float maxAngle = 0.0f;
    auto tween = DOLocalRotate(T(), {0, 360, 0}, 1.0f);
    // A full turn ends where it began, so the final angle proves nothing and the largest angle on
    // the way is kept instead. The ninth update reaches 324 degrees. A turn by the short way would
    // not move at all.
    tween->SetRelative().SetEase(Ease::Linear).OnUpdate([&] {
        maxAngle = std::max(maxAngle, T().LocalEulerAngles().y);
    });
    for (int i = 0; i < 10; ++i) TweenManager::Instance().Update(0.1f);
    EXPECT_GT(maxAngle, 300.0f);
}

TEST_F(TransformTweens, AbsoluteRotationTakesTheShortWay) {
    // From 350 to 10 the short way is 20 degrees through 360, which puts the midpoint at 0. The
    // long way would pass 180 there.
    T().SetLocalEulerAngles({0, 350, 0});
    DOLocalRotate(T(), {0, 10, 0}, 1.0f)->SetEase(Ease::Linear);
    TweenManager::Instance().Update(0.0f);
    TweenManager::Instance().Update(0.5f);
    EXPECT_NEAR(T().LocalEulerAngles().y, 0.0f, 0.5f);
}

TEST_F(TransformTweens, DestroyedObjectKillsItsTweenWithoutCallingBack) {
    bool completed = false;
    auto tween = DOMove(T(), {1, 0, 0}, 0.5f);
    tween->OnComplete([&] { completed = true; });
    Run(0.1f);
    // After this call T() must not be used, since it goes through the destroyed object. The tween
    // has to end by itself during the following frames.
    scene.DestroyImmediate(object);
    Run(1.0f);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TransformTweens, KillTweensStopsEveryTweenOfTheObject) {
    DOMove(T(), {1, 0, 0}, 1.0f);
    DOScale(T(), 2.0f, 1.0f);
    // Both tweens are killed before their first frame, so the scale has not changed from 1.
    EXPECT_EQ(KillTweens(T()), 2);
    Run(0.5f);
    ExpectNear(T().LocalScale(), {1, 1, 1});
}

}  // namespace
}  // namespace banked::engine
