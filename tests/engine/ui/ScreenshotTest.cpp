// Interface widgets drawn offscreen, checked by sampled pixels.
#include <gtest/gtest.h>

#include "engine/ui/UiBuilder.h"
#include "tests/engine/ui/ScreenshotFixture.h"

namespace banked::engine {
namespace {

using screenshot::CountDifferent;
using screenshot::Screenshot;
using ui::Placement;

// The flat bar covers x 160 to 560 and y 626 to 654; upright it covers x 346 to 374 and y 440 to
// 840. Each sampled patch has 800 pixels inside one of these areas and outside the other, and over
// 200 must differ from the black background to count as drawn.
TEST_F(Screenshot, TurnedImageTurnsOnScreen) {
    Scene scene("turn");
    const Color background{0, 0, 0, 255};
    scene.clearColor = background;
    Canvas* canvas = ui::CreateCanvas(scene, "Canvas");
    // A wide bar: turned a quarter, it stands upright.
    Image* bar = ui::CreateImage(canvas->GetGameObject(), "Bar", "slider_track",
                                 Placement{{0.5f, 0.5f}, {}, {400, 28}});
    PixelImage image = Frame(scene);
    EXPECT_GT(CountDifferent(image, {200, 630, 40, 20}, background), 200);
    bar->GetTransform().SetLocalEulerAngles({0, 0, 90});
    image = Frame(scene);
    EXPECT_EQ(CountDifferent(image, {200, 630, 40, 20}, background), 0) << "the ends have turned away";
    EXPECT_GT(CountDifferent(image, {350, 460, 20, 40}, background), 200) << "now it stands upright";
}

}  // namespace
}  // namespace banked::engine
