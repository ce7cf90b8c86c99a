/*
 * Draws through the real SDL renderer without a display and judges the result by reading pixels
 * back. A typical test begins a frame, draws in design coordinates, reads or saves the pixels and
 * only then presents. The fixture's backend is shared by the tests of a suite, so cached textures
 * outlive a single test, while the letterbox tests create their own backends with other output
 * sizes. Image loading, refusal of bad files, screenshots and the drawing order of a scene are
 * covered as well.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/Images.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Renderable.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

namespace banked::engine {
namespace {

// The test colours are opaque, and most samples are compared exactly, alpha included.
constexpr Color kBack{10, 20, 30, 255};
constexpr Color kRed{220, 30, 30, 255};
constexpr Color kBlue{30, 60, 220, 255};
constexpr Color kGreen{30, 200, 60, 255};

// One offscreen backend for the suite: the dummy driver with the software renderer.
class Offscreen : public ::testing::Test {
  protected:
    // GoogleTest runs this once for each suite built on the fixture, so Shapes and BadImages get a
    // backend of their own in the same static pointer. The pointer owns the backend after
    // release(), until TearDownTestSuite deletes it.
    static void SetUpTestSuite() {
        SdlBackendOptions options;
        options.offscreen = true;
        backend = SdlBackend::Create(options).release();
    }
    static void TearDownTestSuite() {
        delete backend;
        // Cleared so that the next suite's SetUp cannot mistake a deleted backend for a started
        // one.
        backend = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(backend, nullptr) << "the offscreen backend must start without a display";
    }
    Renderer& R() { return backend->GetRenderer(); }
    static SdlBackend* backend;
};
SdlBackend* Offscreen::backend = nullptr;

// A point in design pixels and the exact colour expected there after the whole draw function has
// run.
struct Sample {
    Vec2 at;
    Color expected;
};

struct ShapeCase {
    const char* name;
    std::function<void(Renderer&)> draw;
    std::vector<Sample> samples;
};

class Shapes : public Offscreen, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, LandWhereExpected) {
    R().BeginFrame(kBack);
    GetParam().draw(R());
    // Read before Present, because SDL does not promise that the back buffer keeps its contents
    // afterwards.
    PixelImage image = R().ReadPixels();
    ASSERT_EQ(image.width, kDesignWidth);
    ASSERT_EQ(image.height, kDesignHeight);
    for (const auto& s : GetParam().samples) {
        Color got = image.At(int(s.at.x), int(s.at.y));
        EXPECT_EQ(got, s.expected) << "at (" << s.at.x << ", " << s.at.y << ") got " << int(got.r) << ","
                                   << int(got.g) << "," << int(got.b) << "," << int(got.a);
    }
    // Shows that the shape was counted as geometry in this frame.
    EXPECT_GT(R().TrianglesThisFrame(), 0);
    R().Present();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Shapes,
    ::testing::Values(
        ShapeCase{"FilledRect",
                  [](Renderer& r) {
                      // The rectangle spans x 100 to 300 and y 100 to 200. The samples sit one
                      // pixel inside the first corner and two inside the opposite one, which
                      // leaves room for edge rounding.
                      r.FillRect({100, 100, 200, 100}, kRed);
                  },
                  {{{150, 150}, kRed},
                   {{101, 101}, kRed},
                   {{298, 198}, kRed},
                   {{90, 150}, kBack},
                   {{150, 210}, kBack}}},
        ShapeCase{"FilledCircle",
                  [](Renderer& r) {
                      // With radius 50, the samples 45 from the centre are filled and the one at
                      // 52 is not. (397, 437) is 37 away on both axes, about 52.3 in all, so a
                      // square drawn instead of a circle would fail there.
                      r.FillCircle({360, 400}, 50, kBlue);
                  },
                  {{{360, 400}, kBlue},
                   {{405, 400}, kBlue},
                   {{360, 355}, kBlue},
                   {{412, 400}, kBack},
                   {{397, 437}, kBack}}},  // the bounding square's corner is outside
        ShapeCase{"OutlinedCircle",
                  [](Renderer& r) {
                      // The stroke is sampled on the radius, 100 from the centre. The points at 80
                      // and 120 must stay clear, as must the centre, so a filled disc fails.
                      r.DrawCircle({360, 900}, 100, 10, kGreen);
                  },
                  {{{460, 900}, kGreen},
                   {{360, 800}, kGreen},
                   {{260, 900}, kGreen},
                   {{360, 900}, kBack},
                   {{440, 900}, kBack},
                   {{480, 900}, kBack}}},
        ShapeCase{
            "ConcavePolygon",
            [](Renderer& r) {
                // (300, 800) lies in the L's open corner: inside its bounding box but outside the
                // outline, so a fan or a convex fill would colour it.
                const Vec2 l[6] = {{100, 600}, {400, 600}, {400, 700}, {200, 700}, {200, 900}, {100, 900}};
                r.FillPolygon(l, kRed);
            },
            {{{150, 650}, kRed}, {{350, 650}, kRed}, {{150, 850}, kRed}, {{300, 800}, kBack}}},
        ShapeCase{"OutlinedPolygon",
                  [](Renderer& r) {
                      const Vec2 tri[3] = {{500, 500}, {700, 500}, {600, 650}};
                      // The first sample is on the top edge. The second is 60 below it, inside the
                      // triangle, and shows that the outline is not filled.
                      r.DrawPolygon(tri, 6, kBlue);
                  },
                  {{{600, 500}, kBlue}, {{600, 560}, kBack}}},
        ShapeCase{"ThickLine",
                  [](Renderer& r) {
                      // Width 12 reaches 6 to each side: the sample 5 above the axis is covered
                      // and the one 12 above is not. The last sample, 10 before the start, limits
                      // how far an end may stick out.
                      r.DrawLine({50, 1200}, {650, 1200}, 12, kGreen);
                  },
                  {{{360, 1200}, kGreen}, {{360, 1195}, kGreen}, {{360, 1188}, kBack}, {{40, 1200}, kBack}}},
        ShapeCase{"DiagonalLine",
                  [](Renderer& r) {
                      // (210, 190) is about 14 from the line, well beyond the half width of 4, so
                      // a bounding box drawn in its place would be noticed.
                      r.DrawLine({100, 100}, {300, 300}, 8, kRed);
                  },
                  {{{200, 200}, kRed}, {{210, 190}, kBack}}},
        ShapeCase{"LaterCallsDrawOnTop",
                  [](Renderer& r) {
                      r.FillRect({0, 0, 100, 100}, kRed);
                      // (75, 75) belongs to both squares, so its colour shows which call ended on
                      // top.
                      r.FillRect({50, 50, 100, 100}, kBlue);
                  },
                  {{{25, 25}, kRed}, {{75, 75}, kBlue}, {{125, 125}, kBlue}}},
        ShapeCase{"HalfAlphaBlends",
                  [](Renderer& r) {
                      r.FillRect({0, 0, 100, 100}, Color{0, 0, 0, 255});
                      // White at alpha 128 over black gives 255 * 128 / 255 = 128 in each colour
                      // channel, while the result stays opaque.
                      r.FillRect({0, 0, 100, 100}, Color{255, 255, 255, 128});
                  },
                  {{{50, 50}, Color{128, 128, 128, 255}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Offscreen, TexturesDrawTheirPixels) {
    // A 2x2 image: red, green / blue, white.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const Uint8 px[16] = {220, 30, 30, 255, 30, 200, 60, 255, 30, 60, 220, 255, 255, 255, 255, 255};
    // Copied row by row: each row has 8 bytes of pixels, but the surface's pitch may be larger.
    for (int y = 0; y < 2; ++y) std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, px + y * 8, 8);
    TextureRef t = R().CreateTexture(s);
    // The surface is freed before the first draw, so the texture must not depend on it.
    SDL_FreeSurface(s);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 2);
    R().BeginFrame(kBack);
    // Each texel of the 2x2 image covers 100 x 100 design pixels. The samples at 450 and 550 are
    // the middles of the two columns, away from the seams.
    R().DrawTexture(*t, {400, 100, 200, 200});
    R().DrawTexture(*t, {400, 400, 200, 200}, {}, 0, Color::White(), Flip::Horizontal);
    PixelImage image = R().ReadPixels();
    EXPECT_EQ(image.At(450, 150), kRed);
    EXPECT_EQ(image.At(550, 150), kGreen);
    EXPECT_EQ(image.At(450, 250), kBlue);
    EXPECT_EQ(image.At(550, 250), Color::White());
    // Filtering may shift a flipped texel's colour by a step or two.
    Color flipped = image.At(450, 450);
    EXPECT_NEAR(flipped.r, kGreen.r, 3);
    EXPECT_NEAR(flipped.g, kGreen.g, 3);
    EXPECT_NEAR(flipped.b, kGreen.b, 3);
    EXPECT_EQ(image.At(390, 150), kBack);
    R().Present();
}

TEST_F(Offscreen, MissingImageIsLoggedAndGivesNothing) {
    EXPECT_EQ(R().LoadTexture("/nonexistent/ball.png"), nullptr);
}

// --- Image files that must not be decoded ----------------------------------------------------

// A PNG's first 33 bytes (signature and header chunk) claiming the given size, then `rest`.
std::string PngClaiming(std::uint32_t width, std::uint32_t height, const std::string& rest = "") {
    // PNG stores its integers with the most significant byte first. Each char keeps the low eight
    // bits of its shifted value.
    auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    std::string png = "\x89PNG\r\n\x1a\n";
    // 13 is the length of the header's data: width and height at 4 bytes each, then bit depth 8,
    // colour type 6 (RGBA) and three zero method bytes. The braces build a string of exactly five
    // characters, so the zeros are kept and do not end it.
    png += be32(13) + "IHDR" + be32(width) + be32(height) + std::string{8, 6, 0, 0, 0};
    png += be32(0);  // the header's checksum is never reached
    return png + rest;
}

struct BadImage {
    const char* name;
    // A std::string and not a C string, because the contents include zero bytes that must reach
    // the file.
    std::string bytes;
    const char* reason;  // in the one line logged about it
};
// GoogleTest finds this when it prints a parameter, and so shows the case's name in place of raw
// bytes.
void PrintTo(const BadImage& c, std::ostream* os) { *os << c.name; }

class BadImages : public Offscreen, public ::testing::WithParamInterface<BadImage> {};

// Each renderer refuses the file with one log line and remembers it: drawing the sprite every
// frame neither decodes the file again nor logs again.
TEST_P(BadImages, AreRefusedOnceAndRemembered) {
    // Refusals are remembered by the renderer, which the cases share, so each case needs a path of
    // its own; otherwise an earlier refusal could hide its log line.
    const auto path = std::filesystem::path(::testing::TempDir()) /
                      ("banked_bad_" + std::string(GetParam().name) + std::to_string(::getpid()) + ".png");
    std::ofstream(path, std::ios::binary) << GetParam().bytes;
    // The renderer without output must refuse the same files for the same reasons, so that a run
    // without graphics reports them too.
    NullRenderer logicOnly;
    // The cast gives both list elements one type, without which the loop's list could not be
    // deduced.
    for (Renderer* renderer : {&R(), static_cast<Renderer*>(&logicOnly)}) {
        // A fresh capture for each renderer, so that the first one's line is not counted for the
        // second.
        LogCapture log;
        for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(renderer->LoadTexture(path.string()), nullptr);
        int lines = 0;
        // Adds 1 for each log line that names the file. Five loads must still give a sum of 1.
        for (const auto& line : log.Lines()) lines += line.message.find(path.string()) != std::string::npos;
        EXPECT_EQ(lines, 1) << "one line, not one a frame";
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, GetParam().reason))
            << "the reason: " << GetParam().reason;
    }
    std::filesystem::remove(path);
}

// TooWide claims just 100,000 pixels, fewer than one 720 x 1280 frame, so its refusal has to come
// from the length of a side and not from the total. TornAfterTheHeader claims an acceptable size
// and fails only later, which must be remembered just like a refused claim.
INSTANTIATE_TEST_SUITE_P(Files, BadImages,
                         ::testing::Values(
                             // 74 bytes claiming 60000 x 60000 pixels: 14 GB once decoded.
                             BadImage{"HugeClaim", PngClaiming(60000, 60000, std::string(41, '\0')),
                                      "claims 60000x60000 pixels"},
                             BadImage{"TooWide", PngClaiming(100000, 1), "claims 100000x1 pixels"},
                             BadImage{"NoPixels", PngClaiming(0, 16), "claims 0x16 pixels"},
                             BadImage{"TornAfterTheHeader", PngClaiming(16, 16, "IDAT"), "cannot load image"},
                             BadImage{"NotAPng", "GIF89a not really", "not a PNG"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Offscreen, ScreenshotWritesAPngOfTheFrame) {
    auto path =
        std::filesystem::path(::testing::TempDir()) / ("banked_shot_" + std::to_string(::getpid()) + ".png");
    R().BeginFrame(kBack);
    R().FillCircle({200, 300}, 40, kRed);
    ASSERT_TRUE(R().SaveScreenshot(path.string()));
    R().Present();
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converted to a fixed byte order, so that the lambda below can read r, g, b, a whatever
    // format the loader chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, kDesignWidth);
    EXPECT_EQ(rgba->h, kDesignHeight);
    auto at = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(200, 300), kRed);
    EXPECT_EQ(at(10, 10), kBack);
    SDL_FreeSurface(rgba);
    // The loaded texture path works with a real file too.
    TextureRef t = R().LoadTexture(path.string());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Height(), kDesignHeight);
    // The second load must return the very same texture, not an equal copy.
    EXPECT_EQ(R().LoadTexture(path.string()), t) << "cached by path";
    std::filesystem::remove(path);
}

TEST_F(Offscreen, ImagesByNameFromTheGeneratedFolder) {
    auto dir = std::filesystem::path(::testing::TempDir()) / ("banked_images_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Balls");
    // Width and height differ, so swapping them would show in the checks below.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, (dir / "Balls" / "Ball_1.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    std::ofstream(dir / "Balls" / "Broken.png") << "not an image";
    // Resources is one instance for the whole process, so the previous folder is kept here and put
    // back at the end for the tests that follow.
    auto saved = Resources::Instance().GeneratedDir();
    Resources::Instance().SetGeneratedDir(dir);

    // The name is relative to the generated folder and has no extension; it must lead to
    // Balls/Ball_1.png.
    TextureRef ball = LoadImage(R(), "Balls/Ball_1");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Width(), 8);
    EXPECT_EQ(ball->Height(), 4);
    LogCapture log;
    // A missing image and an unreadable one both give null, each with an error that names the
    // image concerned.
    EXPECT_EQ(LoadImage(R(), "Balls/Ball_2"), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Balls/Ball_2"));
    EXPECT_EQ(LoadImage(R(), "Balls/Broken"), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Broken.png"));

    Resources::Instance().SetGeneratedDir(saved);
    std::filesystem::remove_all(dir);
}

TEST_F(Offscreen, ScreenshotToAnUnwritablePlaceFails) {
    R().BeginFrame(kBack);
    EXPECT_FALSE(R().SaveScreenshot("/nonexistent/dir/shot.png"));
    // Ends the frame even though the screenshot failed, since the backend goes on to serve other
    // tests.
    R().Present();
}

struct LetterboxCase {
    const char* name;
    int width, height;  // output size
    Vec2 offset;        // where the design's top-left corner lands
    float scale;        // output pixels per design pixel
    Vec2 barPoint;      // an output pixel in a bar
};

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, DesignIsScaledIntoTheOutputWithBlackBars) {
    const auto& c = GetParam();
    SdlBackendOptions options;
    options.offscreen = true;
    options.offscreenWidth = c.width;
    options.offscreenHeight = c.height;
    auto backend = SdlBackend::Create(options);
    ASSERT_NE(backend, nullptr);
    Renderer& r = backend->GetRenderer();
    // Maps a design point to the output pixel expected for it. In the Tall case (100, 100), the
    // red square's centre, becomes (0 + 50, 160 + 50) = (50, 210).
    auto output = [&](Vec2 design) { return c.offset + design * c.scale; };
    r.BeginFrame(kBack);
    r.FillRect({80, 80, 40, 40}, kRed);
    // Here the picture has the output's size, bars included, and not the design's, so the samples
    // have to be converted.
    PixelImage image = r.ReadPixels();
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    Vec2 red = output({100, 100});
    EXPECT_EQ(image.At(int(red.x), int(red.y)), kRed);
    // Near the design's far corner, which checks the scale as well as the offset: in the Tall case
    // it lands on (300, 760), still above the lower bar that starts at 800.
    Vec2 back = output({600, 1200});
    EXPECT_EQ(image.At(int(back.x), int(back.y)), kBack) << "the design area has the scene's colour";
    EXPECT_EQ(image.At(int(c.barPoint.x), int(c.barPoint.y)), Color::Black()) << "bars are black";
    // Reading pixels leaves the design mapping as it was.
    r.FillRect({600, 20, 40, 40}, kBlue);
    Vec2 blue = output({620, 40});
    // A second read in the same frame must see what was drawn after the first. In the Tall case
    // the sample is (310, 180); drawn without the mapping, the square would miss it.
    EXPECT_EQ(r.ReadPixels().At(int(blue.x), int(blue.y)), kBlue);
    r.Present();
}

// The scale is the smaller of the two ratios of output to design, and the rest is split into equal
// bars. Tall: min(360 / 720, 960 / 1280) = 0.5, so the design is 640 high and (960 - 640) / 2 =
// 160 is left at each end.
INSTANTIATE_TEST_SUITE_P(Shapes, Letterbox,
                         ::testing::Values(
                             // Twice as wide: same height, bars left and right (360 px each).
                             LetterboxCase{"Wide", 1440, 1280, {360, 0}, 1.0f, {100, 640}},
                             // Half size, taller: scale 0.5, bars top and bottom (160 px each).
                             LetterboxCase{"Tall", 360, 960, {0, 160}, 0.5f, {180, 50}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A square drawn by a scene object at its world position.
struct Square : Renderable {
    Color color;
    float size = 100;
    void Render(RenderContext& c) override {
        Vec2 p = c.view.WorldToScreen(GetTransform().Position());
        // The object's position is the square's centre, while FillRect takes the top-left corner,
        // hence the half size subtracted on both axes.
        c.renderer.FillRect({p.x - size / 2, p.y - size / 2, size, size}, color);
    }
};

TEST_F(Offscreen, SceneDrawsByLayerThenHeightThenOrder) {
    Scene scene;
    scene.clearColor = kBack;
    // Height goes into y, which the default view does not show on screen. The squares therefore
    // lie exactly over each other at the centre, and the pixel there tells which was drawn last.
    auto add = [&](const char* name, Color color, int layer, float height, int order) {
        GameObject* o = scene.CreateGameObject(name);
        o->GetTransform().SetPosition({0, height, 0});
        auto* s = o->AddComponent<Square>();
        s->color = color;
        s->sortingLayer = layer;
        s->orderInLayer = order;
        return o;
    };
    // Created in reverse of the expected stacking: the sort decides, not creation order.
    add("top", kBlue, 1, 0, 0);
    add("high", kGreen, 0, 2, 0);
    add("low", kRed, 0, 1, 5);
    // Its layer is the highest of all, so it would cover the others if inactive objects were
    // drawn.
    GameObject* hidden = add("hidden", Color::White(), 9, 0, 0);
    hidden->SetActive(false);
    scene.Render(R());
    PixelImage image = R().ReadPixels();
    // Blue has the lowest height but the higher layer, so the layer must be compared before the
    // height.
    EXPECT_EQ(image.At(360, 640), kBlue);
    scene.Find("top")->SetActive(false);
    // With blue gone, green (height 2, order 0) meets red (height 1, order 5) in the same layer.
    scene.Render(R());
    image = R().ReadPixels();
    EXPECT_EQ(image.At(360, 640), kGreen) << "greater height draws over a higher order";
    R().Present();
}

}  // namespace
}  // namespace banked::engine
