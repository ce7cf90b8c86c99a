// Balls drawn offscreen beside widgets and particles, checked by sampled pixels.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/UiBuilder.h"
#include "table/view/BallRenderer.h"
#include "tests/engine/ui/ScreenshotFixture.h"

namespace banked::table {
namespace {

using namespace engine;
using engine::screenshot::CountDifferent;
using engine::screenshot::Luma;
using engine::screenshot::Screenshot;
using ui::Placement;

TEST_F(Screenshot, SampleScreenShowsItsParts) {
    Scene scene("sample");
    const Color background{18, 38, 62, 255};
    scene.clearColor = background;
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 20, 0});
    cam->AddComponent<Camera>();
    // A ball in the lower part of the screen and a burst of particles above it.
    GameObject* ball = scene.CreateGameObject("Ball");
    ball->GetTransform().SetPosition({0, 3, -4.4f});  // screen (360, 1080)
    ball->AddComponent<BallRenderer>()->number = 3;
    GameObject* burst = scene.CreateGameObject("Burst");
    burst->GetTransform().SetPosition({-2.4f, 0, -4.4f});  // screen (120, 1080)
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->startSpeed = {0.5f, 0.5f};
    ps->startLifetime = {5, 5};
    ps->startSize = {0.3f, 0.3f};
    ps->sprite = "";  // plain discs: colour is exact
    ps->startColor = Color{255, 230, 0, 255};
    ps->Emit(16);

    Canvas* canvas = ui::CreateCanvas(scene, "Canvas");
    Image* panel = ui::CreateImage(canvas->GetGameObject(), "Panel", "panel",
                                   Placement{{0.5f, 1}, {0, -40}, {600, 500}, {0.5f, 1}});
    ui::CreateText(panel->GetGameObject(), "Title", "Level 12", Placement{{0.5f, 1}, {0, -70}, {400, 60}}, 40,
                   Color{30, 40, 60, 255}, true);
    ui::CreateButton(panel->GetGameObject(), "Button_Play", "Play", Placement{{0.5f, 0}, {0, 80}, {260, 96}});
    Image* bar = ui::CreateImage(canvas->GetGameObject(), "Bar", "",
                                 Placement{{0.5f, 0.5f}, {0, -120}, {400, 30}}, Color{230, 40, 40, 255});
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.25f);

    const PixelImage image = Frame(scene);
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    // Background in an empty corner.
    EXPECT_EQ(image.At(700, 700), background);
    // The panel: its blue border and its cream body.
    const Color border = image.At(360, 46);
    EXPECT_GT(border.b, border.r) << "panel border is blue";
    const Color body = image.At(360, 300);
    EXPECT_GT(Luma(body), 200) << "panel body is light";
    // The title's dark letters lie on the light body.
    EXPECT_GT(CountDifferent(image, {160, 85, 400, 50}, body, 200), 150);
    // The green button near the panel's bottom.
    const Color button = image.At(250, 500);
    EXPECT_GT(button.g, button.r + 30);
    EXPECT_GT(button.g, button.b + 30);
    // The bar is filled for its first quarter only.
    const Color filled = image.At(200, 760);
    EXPECT_GT(filled.r, 200);
    EXPECT_LT(filled.g, 80);
    EXPECT_EQ(image.At(400, 760), background);
    // The ball: coloured at its centre (red three, or its white number disc), shaded at its rim.
    EXPECT_GT(CountDifferent(image, {330, 1050, 60, 60}, background), 2500);
    // The burst: yellow discs around its origin, none at its centre after they flew out.
    EXPECT_GT(CountDifferent(image, {20, 980, 200, 200}, background), 300);
}

TEST_F(Screenshot, RestingBallLooksLikeTheTurningOne) {
    struct Pose {
        int number;
        Quaternion rotation;
    };
    const Pose poses[] = {{9, Quaternion::AngleAxis(35, Vec3{1, 0, 0.3f}.Normalized())},
                          {3, Quaternion::AngleAxis(120, Vec3{0.2f, 1, 0}.Normalized())},
                          {0, Quaternion::AngleAxis(70, {0, 0, 1})}};
    for (const Pose& pose : poses) {
        Scene scene("ball");
        scene.clearColor = Color{0, 90, 40, 255};
        GameObject* cam = scene.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 20, 0});
        cam->AddComponent<Camera>();
        GameObject* ball = scene.CreateGameObject("Ball");
        auto* r = ball->AddComponent<BallRenderer>();
        r->number = pose.number;
        r->radius = 1.5f;  // 150 pixels across
        r->shadow = false;
        ball->GetTransform().SetRotation(pose.rotation);
        const PixelImage turning = Frame(scene, 1);  // first sight: drawn as the mesh
        const PixelImage resting = Frame(scene, 1);  // same rotation again: shaded per pixel
        long difference = 0;
        int samples = 0;
        for (int y = 590; y <= 690; y += 5) {
            for (int x = 310; x <= 410; x += 5) {
                const Color a = turning.At(x, y), b = resting.At(x, y);
                difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                ++samples;
            }
        }
        // The mesh places the number disc a few pixels off the exact shading at its edge; a
        // ball turned the wrong way would differ over the whole disc.
        EXPECT_LT(difference / samples, 70) << "ball " << pose.number;
    }
}

}  // namespace
}  // namespace banked::table
