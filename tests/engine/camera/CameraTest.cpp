/*
 * These tests place a camera above the table plane and check its projection, its picking rays and
 * the shots that steer it. The camera looks down the y axis, so world x runs across the screen,
 * world z runs up it, and height becomes depth. Projection and raycasts can be asked for directly,
 * but the scene's view and the rig's choice of shot take effect through Scene::Tick. The fixture's
 * numbers give round pixel values, which keeps the expected results easy to work out by hand.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraRig.h"
#include "engine/camera/Collider.h"
#include "engine/scene/Scene.h"

namespace banked::engine {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* o = scene.CreateGameObject("Main Camera");
        o->SetTag("MainCamera");
        o->GetTransform().SetPosition({2, 20, -1});
        camera = o->AddComponent<Camera>();
        // The size is half the visible height, so 1280 / (2 * 6.4) gives the 100 pixels per unit
        // used below.
        camera->orthographicSize = 6.4f;  // 100 pixels per unit on the 1280-high design
    }
    Scene scene{"camera"};
    Camera* camera = nullptr;
};

TEST_F(CameraTest, OrthographicMapsTheTablePlaneAndBack) {
    EXPECT_FLOAT_EQ(camera->PixelsPerUnitAt(0), 100.0f);
    // The camera stands at x 2, z -1 and projects to the screen centre, 360, 640. This point is
    // one unit away on both axes, hence 460 and 540, and its depth is the height difference of 20.
    const Vec3 s = camera->WorldToScreenPoint({3, 0, 0});
    EXPECT_NEAR(s.x, 460.0f, 1e-3f);  // one unit right of the camera
    EXPECT_NEAR(s.y, 540.0f, 1e-3f);  // one unit up the table (+z) is up the screen
    EXPECT_NEAR(s.z, 20.0f, 1e-3f);
    const Vec3 back = camera->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, 3.0f, 1e-4f);
    EXPECT_NEAR(back.y, 0.0f, 1e-4f);
    EXPECT_NEAR(back.z, 0.0f, 1e-4f);
}

TEST_F(CameraTest, PerspectiveShowsNearerThingsLarger) {
    camera->orthographic = false;
    camera->fieldOfView = 60.0f;
    EXPECT_GT(camera->PixelsPerUnitAt(10.0f), camera->PixelsPerUnitAt(0.0f));
    const Vec3 world{4, 3.167f, 2};
    // The round trip works only because the z of the screen point keeps the depth; in perspective,
    // x and y alone describe a whole ray.
    const Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);
}

TEST_F(CameraTest, MainCameraSetsTheScenesView) {
    scene.Tick(0.016);
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_FLOAT_EQ(scene.view.pixelsPerUnit, 100.0f);
    const Vec2 s = scene.view.WorldToScreen({3, 0, 0});
    const Vec3 c = camera->WorldToScreenPoint({3, 0, 0});
    EXPECT_NEAR(s.x, c.x, 1e-3f);
    EXPECT_NEAR(s.y, c.y, 1e-3f);
}

TEST_F(CameraTest, RayFindsCollidersNearestFirst) {
    GameObject* table = scene.CreateGameObject("Table");
    auto* box = table->AddComponent<BoxCollider>();
    box->size = {10, 20};
    GameObject* ball = scene.CreateGameObject("Ball");
    ball->GetTransform().SetPosition({3, 3.167f, 0});
    auto* circle = ball->AddComponent<CircleCollider>();
    circle->radius = 0.5f;

    // The view is orthographic, so the height given here does not change the screen position. The
    // point is about 0.22 from the ball's centre in x and z, inside the radius of 0.5, and it also
    // lies over the table.
    const Ray onBall = camera->ScreenPointToRay(
        {camera->WorldToScreenPoint({3.2f, 0, 0.1f}).x, camera->WorldToScreenPoint({3.2f, 0, 0.1f}).y});
    auto hits = physics::RaycastAll(onBall);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, circle);
    EXPECT_EQ(hits[1].collider, box);
    EXPECT_NEAR(hits[1].point.x, 3.2f, 1e-3f);
    EXPECT_NEAR(hits[1].point.z, 0.1f, 1e-3f);

    // x 4 is a full unit from the ball's centre, beyond its radius, but within the table's half
    // width of 5.
    const Vec3 off = camera->WorldToScreenPoint({4.0f, 0, 0});
    hits = physics::RaycastAll(camera->ScreenPointToRay({off.x, off.y}));
    ASSERT_EQ(hits.size(), 1u) << "just off the ball: only the table";
    ball->SetActive(false);
    // The same ray now meets the table alone, because colliders on inactive objects are passed
    // over.
    EXPECT_EQ(physics::RaycastAll(onBall).size(), 1u);
    // x -8 is past the table's edge at -5, so the ray meets nothing.
    const Vec3 outside = camera->WorldToScreenPoint({-8, 0, 0});
    RaycastHit hit;
    EXPECT_FALSE(physics::Raycast(camera->ScreenPointToRay({outside.x, outside.y}), hit));
}

TEST_F(CameraTest, RigPlaysTheHighestPriorityShot) {
    camera->GetGameObject().AddComponent<CameraRig>();
    auto make = [&](const char* name, int priority, Vec3 at, float size) {
        GameObject* o = scene.CreateGameObject(name);
        o->GetTransform().SetPosition(at);
        auto* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->lens.orthographicSize = size;
        return v;
    };
    make("Wide", 10, {0, 30, 0}, 8.0f);
    VirtualCamera* close = make("Close", 20, {1, 12, 1}, 4.0f);
    scene.Tick(0.016);
    scene.Tick(0.016);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
    EXPECT_NEAR(camera->GetTransform().Position().x, 1.0f, 1e-4f);
    // With the priority 20 shot inactive, the rig falls back to the priority 10 one and takes over
    // its lens size of 8.
    close->GetGameObject().SetActive(false);
    scene.Tick(0.016);
    scene.Tick(0.016);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
}

TEST_F(CameraTest, NoiseGainShakesTheShotAndZeroStopsIt) {
    camera->GetGameObject().AddComponent<CameraRig>();
    GameObject* o = scene.CreateGameObject("Shot");
    o->GetTransform().SetPosition({0, 20, 0});
    auto* shot = o->AddComponent<VirtualCamera>();
    float widest = 0;
    shot->amplitudeGain = 1.0f;
    // One second of frames is sampled for the largest sideways offset, since the noise may be near
    // zero in a single frame. The shot rests at x 0, so the camera's x is the offset itself.
    for (int i = 0; i < 60; ++i) {
        scene.Tick(1.0 / 60);
        widest = std::max(widest, std::abs(camera->GetTransform().Position().x));
    }
    EXPECT_GT(widest, 0.05f);
    EXPECT_LE(widest, shot->noiseAmplitude + 1e-4f);
    shot->amplitudeGain = 0.0f;
    scene.Tick(1.0 / 60);
    scene.Tick(1.0 / 60);
    EXPECT_NEAR(camera->GetTransform().Position().x, 0.0f, 1e-5f);
}

TEST_F(CameraTest, DollyTrackCarriesTheShotAlongItsPath) {
    GameObject* trackObject = scene.CreateGameObject("Track");
    auto* track = trackObject->AddComponent<DollyTrack>();
    track->catmullRom = false;
    track->waypoints = {{0, 20, 0}, {10, 20, 0}};
    auto* shot = scene.CreateGameObject("Shot")->AddComponent<VirtualCamera>();
    shot->track = track;
    // On a straight track from x 0 to x 10, position 0.3 lies at x 3.
    shot->pathPosition = 0.3f;
    scene.Tick(0.016);
    EXPECT_NEAR(shot->GetTransform().Position().x, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace banked::engine
