// The gallery drawn offscreen, checked by sampled pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenes/gallery/GalleryScene.h"
#include "tests/engine/ui/ScreenshotFixture.h"

namespace banked::table {
namespace {

using namespace engine;
using engine::screenshot::CountDifferent;
using engine::screenshot::Luma;
using engine::screenshot::Screenshot;

TEST_F(Screenshot, GalleryShowsEveryPartAndWritesItsPicture) {
    Scene scene("gallery");
    BuildGalleryScene(scene);
    const PixelImage image = Frame(scene, 30);
    const Color background{18, 38, 62, 255};
    // Header, table preview, world balls, the four buttons, the panel and the thumbnails.
    EXPECT_GT(CountDifferent(image, {100, 8, 520, 60}, background), 20000) << "header";
    EXPECT_GT(CountDifferent(image, {12, 78, 200, 350}, background), 60000) << "table preview";
    EXPECT_GT(CountDifferent(image, {250, 95, 260, 260}, background), 25000) << "balls";
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(CountDifferent(image, {18 + 174.0f * i, 432, 160, 60}, background), 6000);
    EXPECT_GT(Luma(image.At(360, 700)), 180) << "settings panel";
    EXPECT_GT(CountDifferent(image, {270, 700, 450, 250}, background), 20000) << "sprite thumbnails";
    // The trail: warm, yellow-orange pixels around the running ball's circle.
    int warm = 0;
    for (int y = 100; y < 240; ++y) {
        for (int x = 600; x < 712; ++x) {
            const Color c = image.At(x, y);
            if (c.r > 150 && c.g > 90 && c.b < 120) ++warm;
        }
    }
    EXPECT_GT(warm, 300) << "trail";
    const std::string path = std::string(BANKED_BINARY_DIR) + "/gallery.png";
    EXPECT_TRUE(backend->GetRenderer().SaveScreenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace banked::table
