#pragma once
// A sprite lying on the table plane at its object's position: `size` in world units, turned
// with the object about the vertical axis, tinted by `color`.
#include "engine/scene/Renderable.h"
#include "engine/sprite/Sprite.h"

namespace banked::engine {

class SpriteRenderer : public Renderable {
  public:
    SpriteRef sprite;
    Vec2 size{1, 1};
    Color color = Color::White();
    bool SetSprite(std::string_view name);
    void Render(RenderContext& context) override;
};

}  // namespace banked::engine
