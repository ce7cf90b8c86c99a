#pragma once
// A picture in the interface: a sprite (or a plain colour without one), stretched,
// nine-sliced or filled. Fill amount (0..1) cuts it horizontally, vertically or radially,
// which is how bars show their value.
#include "engine/sprite/ScaledSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Graphic.h"

namespace banked::engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    // 2 top, 3 left (where the sweep starts).
    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Above 0, a touch counts only where the picture's alpha (0..1) is at least this, so a
    // round button ignores touches on its transparent corners.
    float alphaHitTestMinimumThreshold = 0.0f;

    bool HitTest(Vec2 screen) const override;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Sets the sprite by name from the sprite library (nullptr, logged, when unknown).
    bool SetSprite(std::string_view name);

  protected:
    void OnDraw(Renderer& renderer, engine::Rect rect, Color color) override;

  private:
    void DrawFilled(Renderer& renderer, engine::Rect rect, Color color);
    void DrawRadial(Renderer& renderer, engine::Rect rect, Color color);
    float fillAmount_ = 1.0f;
    ScaledSprite scaled_;
    SpriteRef plain_;  // the sprite without its slices, for Simple images of sliced sprites
};

}  // namespace banked::engine
