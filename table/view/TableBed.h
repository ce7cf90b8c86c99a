#pragma once
// The table itself, drawn from the layout's own geometry so what the player sees is what the
// physics plays: the bed inside the desk rectangle, cushion noses along the cushion segments,
// the pocket mouths between the jaws and the holes at the pockets' capture circles, in a
// wooden frame with sighting diamonds.
#include <memory>
#include <vector>

#include "core/model/PoolInfo.h"
#include "engine/scene/Renderable.h"
#include "engine/sprite/ScaledSprite.h"
#include "engine/sprite/Sprite.h"

namespace banked::table {

class TableBed : public engine::Renderable {
  public:
    std::shared_ptr<core::PoolInfo> poolInfo;
    float railWidth = 0.42f;     // world units beyond the cushions
    float cushionDepth = 0.27f;  // from the cushion nose to the rail

    void Awake() override;
    void Render(engine::RenderContext& context) override;

    // The outer edge of the frame, in world units (half width, half length).
    engine::Vec2 FrameHalfSize() const;

  private:
    engine::SpriteRef cloth_, rail_, pocket_;
    // Same-size copies: the software renderer blits those far faster than it scales.
    engine::ScaledSprite clothCopy_, railCopy_;
    std::vector<engine::ScaledSprite> pocketCopies_;
};

}  // namespace banked::table
