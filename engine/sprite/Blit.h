#pragma once
// Draws an unrotated texture rectangle. On the SDL renderer this is a plain blit (SDL's
// blitters are many times faster than its triangle rasteriser in software); anywhere else
// it is Renderer::DrawTexture.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace banked::engine {

void BlitTexture(Renderer& renderer, const Texture& texture, Rect destination, Rect source, Color tint);

}  // namespace banked::engine
