#pragma once
// A sprite drawn through a copy made at its exact on-screen size. The SDL software renderer
// blits a same-size texture many times faster than it rasterises a scaled textured quad, so
// interface pictures that hold their size (panels, buttons, icons, ball shading) keep such a
// copy; while the size changes (a scale tween) it draws the ordinary way. The copy belongs to
// the component that owns this object, like the textures of its text.
#include "engine/render/Renderer.h"
#include "engine/sprite/Sprite.h"

namespace banked::engine {

class ScaledSprite {
  public:
    void Draw(Renderer& renderer, const Sprite& sprite, Rect destination, Color tint);
    // True when the last Draw used the prepared copy (for tests and statistics).
    bool UsedCopy() const { return usedCopy_; }

  private:
    bool Prepare(Renderer& renderer, const Sprite& sprite, int w, int h);

    Renderer* renderer_ = nullptr;
    const Sprite* sprite_ = nullptr;
    int width_ = 0, height_ = 0;            // of the prepared copy
    int lastWidth_ = -1, lastHeight_ = -1;  // requested last time
    TextureRef copy_;
    bool usedCopy_ = false;
    bool failed_ = false;
};

}  // namespace banked::engine
