// A picture shown from its layer must be the picture drawn directly, pixel for pixel, at the
// design's own size and letterboxed into other outputs; it is drawn again when its key, the
// output or the renderer's layers change, and drawn directly when it cannot be copied as it is.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "engine/platform/SdlBackend.h"
#include "engine/render/LayerCache.h"
#include "engine/render/NullRenderer.h"

namespace banked::engine {
namespace {

// Opaque, and different from the colours drawn over it, so a wrongly copied pixel around the
// picture shows up in the comparison.
constexpr Color kBack{10, 20, 30, 255};

// An opaque board with see-through and blended pieces on it, like a table under its balls.
void Board(Renderer& r, float inset) {
    // This opaque rectangle must enclose all the other pieces, or the layer has no single opaque
    // part to copy. At inset 12.5 it spans x 72.5 to 647.5, and the circle below still fits,
    // reaching left only to x = 76.7.
    r.FillRect({60 + inset, 100 + inset, 600 - 2 * inset, 1000 - 2 * inset}, Color{120, 70, 36, 255});
    r.FillRect({100, 160, 520, 880}, Color{30, 140, 87, 255});
    r.FillCircle({110, 170}, 33.3f, Color{8, 8, 8, 255});
    // Alpha 110 blends with the opaque green beneath, not with the background, so the result is
    // the same over any background and may live in a layer.
    r.DrawLine({100, 420.5f}, {620, 421.25f}, 1.5f, Color{210, 230, 215, 110});
    r.FillCircle({360, 700.4f}, 3, Color{210, 230, 215, 110});
    r.FillPolygon(std::vector<Vec2>{{90, 150}, {140.7f, 150}, {90, 199.2f}}, Color{24, 110, 66, 255});
}

// What the frame shows over the picture, different every frame.
void Over(Renderer& r, int frame) {
    // The circle lies on the board and moves 7.3 units a frame, so a layer that wrongly caught it,
    // or a copy that failed to cover the last frame, would differ from the direct drawing.
    r.FillCircle({200.0f + frame * 7.3f, 500}, 28.6f, Color{240, 240, 230, 255});
}

struct OutputCase {
    const char* name;
    int width, height;
};

// Runs every test once for each output size, with a new backend each time. The tests draw the same
// frame with and without the cache and compare the bytes.
class LayerCacheScreen : public ::testing::TestWithParam<OutputCase> {
  protected:
    void SetUp() override {
        SdlBackendOptions options;
        options.offscreen = true;
        options.offscreenWidth = GetParam().width;
        options.offscreenHeight = GetParam().height;
        backend = SdlBackend::Create(options);
        // Skipping here also keeps the test body from running, which matters because R()
        // dereferences the backend.
        if (!backend) GTEST_SKIP() << "no offscreen SDL renderer here";
    }
    Renderer& R() { return backend->GetRenderer(); }

    // One frame: the background, the picture (from the cache, or directly), what lies over it.
    PixelImage Frame(LayerCache* cache, const LayerCache::Key& key, float inset, int frame) {
        R().BeginFrame(kBack);
        R().FillRect({0, 0, 720, 60}, Color{200, 30, 30, 255});  // drawn before the picture
        // The cache may run this to fill its layer, and the fallback below runs the same code, so
        // both ways draw the same picture.
        auto draw = [&] { Board(R(), inset); };
        // A false result means the picture is not in the frame yet and the caller has to draw it.
        // With no cache the result is false as well.
        shown = cache && cache->Show(R(), key, draw);
        if (!shown) draw();
        Over(R(), frame);
        // Read before Present, because SDL does not promise what the back buffer holds afterwards.
        PixelImage image = R().ReadPixels();
        R().Present();
        return image;
    }
    // Every call of Frame sets this, and a direct frame sets it to false, so a test has to check
    // it before it draws the frame to compare with.
    bool shown = false;  // the last cached frame came from the layer

    // Each test's cache is a local of the test body and so is destroyed before this backend.
    std::unique_ptr<SdlBackend> backend;
};

// Frame 0 meets a new key and is drawn directly, frame 1 fills the layer, and frames 2 to 5 only
// copy it, which makes one redraw.
TEST_P(LayerCacheScreen, ShowsThePictureDrawnDirectlyAndDrawsItOnce) {
    LayerCache cache;
    for (int frame = 0; frame < 6; ++frame) {
        const PixelImage cached = Frame(&cache, {1.0}, 0, frame);
        EXPECT_EQ(shown, frame > 0) << "frame " << frame << ": from the layer once the key held still";
        // The same frame number puts the moving circle in the same place. This frame goes round
        // the cache, so it does not disturb the key the cache remembers.
        const PixelImage direct = Frame(nullptr, {}, 0, frame);
        ASSERT_EQ(cached.width, direct.width);
        ASSERT_TRUE(cached.rgba == direct.rgba) << "frame " << frame;
    }
    EXPECT_EQ(cache.Redraws(), 1);
}

TEST_P(LayerCacheScreen, ANewKeyIsDrawnAgainOnceItHoldsStill) {
    LayerCache cache;
    for (int frame = 0; frame < 3; ++frame) Frame(&cache, {1.0}, 0, frame);
    ASSERT_EQ(cache.Redraws(), 1);
    // The picture changes with its key: drawn directly the first frame, into the layer the next.
    for (int frame = 3; frame < 6; ++frame) {
        // The cache cannot see that the inset changed; only the key tells it. Whatever alters the
        // drawing must therefore alter the key too.
        const PixelImage cached = Frame(&cache, {2.0}, 12.5f, frame);
        EXPECT_EQ(shown, frame > 3) << "frame " << frame;
        EXPECT_TRUE(cached.rgba == Frame(nullptr, {}, 12.5f, frame).rgba) << "frame " << frame;
    }
    // One redraw for key 1.0 and one for key 2.0: frame 3 is direct, frame 4 fills the layer and
    // frame 5 reuses it.
    EXPECT_EQ(cache.Redraws(), 2);
}

TEST_P(LayerCacheScreen, LostRenderTargetsOrDeviceDrawTheLayerAgain) {
    LayerCache cache;
    for (int frame = 0; frame < 3; ++frame) Frame(&cache, {1.0}, 0, frame);
    ASSERT_EQ(cache.Redraws(), 1);
    int expected = 1;
    for (Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SDL_Event event{};
        event.type = type;
        // The test never polls events, so the loss has to be noticed without a PollEvents call.
        SDL_PushEvent(&event);
        const PixelImage cached = Frame(&cache, {1.0}, 0, 3);
        // The key has not changed, so the layer is refilled and shown within the same frame, with
        // no direct frame between.
        EXPECT_TRUE(shown);
        EXPECT_EQ(cache.Redraws(), ++expected) << "event " << std::hex << type;
        EXPECT_TRUE(cached.rgba == Frame(nullptr, {}, 0, 3).rgba);
    }
    // The pushed events were not polled here, so the queue is emptied before the test ends.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// The circle lies apart from the rectangle and mixes with the background, so copying the rectangle
// alone would lose it and copying more would carry the wrong background.
TEST_P(LayerCacheScreen, APictureThatIsNotOneOpaqueRectangleIsDrawnDirectly) {
    LayerCache cache;
    auto seeThrough = [&](Renderer& r) {
        r.FillRect({100, 100, 200, 200}, Color{30, 140, 87, 255});
        r.FillCircle({400, 400}, 50, Color{210, 230, 215, 110});  // blended over the background
    };
    // Frame always draws the board, so this loop spells out its steps for the other picture.
    for (int frame = 0; frame < 4; ++frame) {
        R().BeginFrame(kBack);
        auto draw = [&] { seeThrough(R()); };
        if (!cache.Show(R(), {3.0}, draw)) draw();
        // This local image hides the fixture's flag of the same name.
        const PixelImage shown = R().ReadPixels();
        R().Present();
        R().BeginFrame(kBack);
        seeThrough(R());
        EXPECT_TRUE(shown.rgba == R().ReadPixels().rgba) << "frame " << frame;
        R().Present();
    }
    EXPECT_EQ(cache.Redraws(), 1) << "tried once, then drawn directly while the key stays";
}

// Scaling 720x1280 to fit gives 1 for 900x1280, with 180 pixels of width left for bars, 0.5625 for
// 405x720, and 1.25 for 1100x1600, with 200 left.
INSTANTIATE_TEST_SUITE_P(Outputs, LayerCacheScreen,
                         ::testing::Values(OutputCase{"DesignSize", kDesignWidth, kDesignHeight},
                                           OutputCase{"WiderWithBars", 900, 1280},
                                           OutputCase{"ScaledDown", 405, 720},
                                           OutputCase{"ScaledUpWithBars", 1100, 1600}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- which part of a layer can stand for the drawing ------------------------------------------

// A 6x4 layer drawn over black and over white: 'o' hides the background (the same colour over
// both), '.' is untouched, 's' lets it show through.
PixelImage Over(const char* rows, Color background) {
    PixelImage image;
    image.width = 6;
    image.height = 4;
    // The row strings join into one with no separators, so column x of row y is at y * 6 + x, and
    // a case must supply all 24 characters.
    for (int i = 0; i < 24; ++i) {
        const char c = rows[i];
        // For 's' the red is 60 over black and 255 / 2 + 60 = 187 over white. Green and blue stay
        // equal, so a difference in one channel has to be enough.
        const Color paint = c == 'o'   ? Color{30, 140, 87, 255}
                            : c == 's' ? Color{static_cast<std::uint8_t>(background.r / 2 + 60), 90, 90, 255}
                                       : background;
        // Alpha is 255 everywhere, so only the colours of the two images can tell the kinds of
        // pixel apart.
        image.rgba.insert(image.rgba.end(), {paint.r, paint.g, paint.b, 255});
    }
    return image;
}

// The expected rectangle is x, y, width, height in pixels; nullopt means the layer cannot be
// copied as one rectangle.
struct RectCase {
    const char* name;
    const char* rows;  // 4 rows of 6
    std::optional<PixelRect> expected;
};

class OpaqueRectOf : public ::testing::TestWithParam<RectCase> {};

TEST_P(OpaqueRectOf, IsTheRectangleThatHidesTheBackground) {
    const RectCase& c = GetParam();
    EXPECT_EQ(LayerCache::OpaqueRect(Over(c.rows, {0, 0, 0, 255}), Over(c.rows, {255, 255, 255, 255})),
              c.expected);
}

// A hole or a ragged edge leaves the bounding box partly unfilled: 5 of 6 pixels in AHoleInside, 7
// of 8 in NotARectangle. A single 's' outside a good rectangle also refuses it, since the copy
// would leave that pixel out.
INSTANTIATE_TEST_SUITE_P(Layers, OpaqueRectOf,
                         ::testing::Values(RectCase{"ARectangle",
                                                    "......"
                                                    ".ooo.."
                                                    ".ooo.."
                                                    "......",
                                                    PixelRect{1, 1, 3, 2}},
                                           RectCase{"TheWholeLayer",
                                                    "oooooo"
                                                    "oooooo"
                                                    "oooooo"
                                                    "oooooo",
                                                    PixelRect{0, 0, 6, 4}},
                                           RectCase{"NothingDrawn",
                                                    "......"
                                                    "......"
                                                    "......"
                                                    "......",
                                                    std::nullopt},
                                           RectCase{"SeeThroughOutside",
                                                    "s....."
                                                    ".ooo.."
                                                    ".ooo.."
                                                    "......",
                                                    std::nullopt},
                                           RectCase{"SeeThroughInside",
                                                    "......"
                                                    ".oso.."
                                                    ".ooo.."
                                                    "......",
                                                    std::nullopt},
                                           RectCase{"AHoleInside",
                                                    "......"
                                                    ".o.o.."
                                                    ".ooo.."
                                                    "......",
                                                    std::nullopt},
                                           RectCase{"NotARectangle",
                                                    "......"
                                                    ".ooo.."
                                                    ".oooo."
                                                    "......",
                                                    std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayerCache, LayersOfDifferentSizesHaveNoOpaqueRect) {
    PixelImage small = Over(
        "oooooo"
        "oooooo"
        "oooooo"
        "oooooo",
        {0, 0, 0, 255});
    PixelImage other = small;
    other.height = 3;
    // The bytes shrink with the height, so the image is consistent in itself and only the mismatch
    // with the other one is tested.
    other.rgba.resize(6 * 3 * 4);
    EXPECT_EQ(LayerCache::OpaqueRect(small, other), std::nullopt);
    // Two empty images do agree in size, but have no pixel to form a rectangle.
    EXPECT_EQ(LayerCache::OpaqueRect(PixelImage{}, PixelImage{}), std::nullopt);
}

TEST(LayerCache, ARendererWithoutLayersLeavesTheDrawingToTheCaller) {
    NullRenderer renderer;
    LayerCache cache;
    int drawn = 0;
    // Three frames with one key go past the point where a renderer with layers would have filled
    // one, and the callback must still not run.
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(cache.Show(renderer, {1.0}, [&] { ++drawn; }));
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(cache.Redraws(), 0);
}

}  // namespace
}  // namespace banked::engine
