/*
 * Checks how a shared sprite library resolves a name to a sprite: from a generated image, a grid
 * cell or a named atlas piece, and how it wraps a texture made at run time. The library is a
 * single instance, so names registered by one test remain for the next. That is why the tests
 * register different prefixes.
 */
#include "engine/sprite/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"

namespace banked::engine {
namespace {

TEST(SpriteLibrary, GeneratedImagesAreSpritesByName) {
    SpriteRef ball = SpriteLibrary::Instance().Get("ball_8");
    ASSERT_NE(ball, nullptr) << "the art generator's ball_8.png";
    EXPECT_EQ(ball->imageName, "ball_8");
    EXPECT_EQ(SpriteLibrary::Instance().Get("ball_8"), ball) << "one sprite per name";
}

TEST(SpriteLibrary, UnknownNamesGiveNothing) {
    LogCapture log;
    EXPECT_EQ(SpriteLibrary::Instance().Get("sprite_that_was_never_drawn"), nullptr);
    EXPECT_EQ(SpriteLibrary::Instance().Get(""), nullptr);
}

TEST(SpriteLibrary, GridAtlasNamesItsCellsRowByRow) {
    // Four columns by two rows gives cells 0 to 7. Cell 5 is row 1, column 1, so its corner is
    // (64, 64), and cell 8 is one past the end.
    SpriteLibrary::Instance().RegisterGrid("ball_tex_1", "stripe_frame", 4, 2, 64, 64);
    SpriteRef cell = SpriteLibrary::Instance().Get("stripe_frame_5");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->imageName, "ball_tex_1");
    EXPECT_EQ(cell->source, (Rect{64, 64, 64, 64}));
    EXPECT_EQ(SpriteLibrary::Instance().Get("stripe_frame_8"), nullptr);
}

TEST(SpriteLibrary, NamedAtlasPiecesKeepTheirRectangles) {
    SpriteLibrary::Instance().RegisterAtlas("panel", {{"panel_corner", Rect{0, 0, 56, 56}}});
    SpriteRef corner = SpriteLibrary::Instance().Get("panel_corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->source, (Rect{0, 0, 56, 56}));
}

TEST(SpriteLibrary, RunTimeTexturesBecomeSprites) {
    NullRenderer renderer;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SpriteRef generated = SpriteLibrary::FromTexture(renderer.CreateTexture(surface), "made_now");
    // The surface is gone before the sprite is examined, so the texture must not depend on it.
    SDL_FreeSurface(surface);
    ASSERT_NE(generated, nullptr);
    ASSERT_NE(generated->texture, nullptr);
    EXPECT_EQ(generated->texture->Width(), 8);
    EXPECT_EQ(generated->Resolve(renderer), generated->texture);
}

}  // namespace
}  // namespace banked::engine
