#pragma once
// Draws an unrotated texture rectangle. On the SDL renderer a one-to-one copy is a plain blit
// (SDL's blitters are many times faster than its triangle rasteriser in software); anything
// else is Renderer::DrawTexture.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;

namespace banked::engine {

void BlitTexture(Renderer& renderer, const Texture& texture, Rect destination, Rect source, Color tint);

// The decoded pixels of an image file (ARGB8888), cached by path; nullptr when unreadable.
// They belong to no renderer, so they may outlive any of them.
SDL_Surface* DecodedImage(const std::string& path);

}  // namespace banked::engine
