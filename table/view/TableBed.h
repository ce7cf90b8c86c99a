#pragma once
// The table itself, drawn from the layout's own geometry so what the player sees is what the
// physics plays: the bed inside the desk rectangle, cushion noses along the cushion segments,
// the pocket mouths between the jaws and the holes at the pockets' capture circles, in a
// wooden frame with sighting diamonds.
//
// The table holds still under the balls, so it is drawn once into a layer and copied, opaque,
// every frame after; it is drawn again when the view, the layout, the output's size or the
// renderer's layers change (see LayerCache).
#include <memory>
#include <vector>

#include "core/model/PoolInfo.h"
#include "engine/render/LayerCache.h"
#include "engine/scene/Renderable.h"
#include "engine/sprite/ScaledSprite.h"
#include "engine/sprite/Sprite.h"

namespace banked::table {

class TableBed : public engine::Renderable {
  public:
    std::shared_ptr<core::PoolInfo> poolInfo;
    float railWidth = 0.42f;     // world units beyond the cushions
    float cushionDepth = 0.27f;  // from the cushion nose to the rail
    bool cached = true;          // off: drawn afresh every frame (tests compare the two)

    void Awake() override;
    void Render(engine::RenderContext& context) override;

    // The outer edge of the frame, in world units (half width, half length).
    engine::Vec2 FrameHalfSize() const;

    // Times the table was drawn into its layer (for tests and statistics).
    int LayerRedraws() const { return layer_.Redraws(); }

  private:
    void Draw(engine::RenderContext& context);
    // Everything the picture is drawn from: the view, the layout's geometry, the sizes and art.
    engine::LayerCache::Key LayerKey(const engine::ViewTransform& view) const;

    engine::SpriteRef cloth_, rail_, pocket_;
    // Same-size copies: the software renderer blits those far faster than it scales.
    engine::ScaledSprite clothCopy_, railCopy_;
    std::vector<engine::ScaledSprite> pocketCopies_;
    engine::LayerCache layer_;
};

}  // namespace banked::table
