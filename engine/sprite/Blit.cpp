#include "engine/sprite/Blit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SdlRenderer.h"

namespace banked::engine {

void BlitTexture(Renderer& renderer, const Texture& texture, Rect dst, Rect src, Color tint) {
    if (dst.w <= 0 || dst.h <= 0 || tint.a == 0) return;
    auto* sdl = dynamic_cast<SdlRenderer*>(&renderer);
    auto* tex = dynamic_cast<const SdlTexture*>(&texture);
    if (src.w <= 0 || src.h <= 0) src = {0, 0, float(texture.Width()), float(texture.Height())};
    // Only a one-to-one copy takes SDL's fast blitters; scaled blended copies are faster as
    // geometry.
    const bool unscaled = std::abs(dst.w - src.w) < 0.5f && std::abs(dst.h - src.h) < 0.5f;
    if (!sdl || !tex || !unscaled) {
        renderer.DrawTexture(texture, dst, src, 0.0f, tint);
        return;
    }
    SDL_Texture* t = tex->Get();
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    // Whole source pixels: the blitter works on integer source rectangles.
    const SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y),
                     std::max(1, static_cast<int>(src.w + 0.5f)),
                     std::max(1, static_cast<int>(src.h + 0.5f))};
    const SDL_FRect d{std::round(dst.x), std::round(dst.y), src.w, src.h};
    SDL_RenderCopyF(sdl->Get(), t, &s, &d);
    // Geometry drawn later with this texture must not inherit the tint.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}

}  // namespace banked::engine
