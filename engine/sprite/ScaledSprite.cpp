/*
 * Keeps one pre-scaled copy of a sprite and blits it for as long as the renderer, sprite and
 * rounded size stay the same. Draw decides whether a copy is worthwhile, Prepare builds it in
 * memory from the decoded image file, and BlitTexture puts it on screen. Whenever a copy is
 * unsuitable or cannot be made, Draw falls back to DrawSprite, so the picture still goes through
 * the ordinary path.
 */
#include "engine/sprite/ScaledSprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"
#include "engine/sprite/Blit.h"

namespace banked::engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

SDL_Surface* DecodedImage(const std::string& path) {
    static std::map<std::string, SurfacePtr> surfaces;
    auto it = surfaces.find(path);
    // Failures are cached too, as a null surface, so an unreadable file is decoded only once. The
    // map owns the surfaces and does not evict them; callers must not free the result.
    if (it != surfaces.end()) return it->second.get();
    std::string error;  // the renderer already logged this path's failure when it resolved the sprite
    SDL_Surface* loaded = DecodeImageFile(path, error);
    SDL_Surface* converted = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    return surfaces.emplace(path, SurfacePtr(converted)).first->second.get();
}

bool ScaledSprite::Prepare(Renderer& renderer, const Sprite& sprite, int w, int h) {
    TextureRef texture = sprite.Resolve(renderer);
    // A texture with no source path offers no file to decode, so it cannot have a copy.
    if (!texture || texture->Source().empty()) return false;
    SDL_Surface* source = DecodedImage(texture->Source());
    if (!source) return false;
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target) return false;
    SDL_FillRect(target.get(), nullptr, 0);
    Rect src = sprite.source;
    if (src.w <= 0 || src.h <= 0) src = {0, 0, float(source->w), float(source->h)};
    const SpriteBorder& b = sprite.border;
    // The same nine pieces DrawSprite makes (one piece without a border), stretched smoothly.
    float scale = 1.0f;
    if (b.left + b.right > w) scale = std::min(scale, w / (b.left + b.right));
    if (b.top + b.bottom > h) scale = std::min(scale, h / (b.top + b.bottom));
    const bool sliced = !b.IsZero();
    // Without a border the outer columns have zero width and only the middle piece is drawn. With
    // borders of 20 and 20 in a width of 30, scale is 0.75 and the edges are 0, 15, 15, 30, so the
    // middle vanishes.
    const float xs[4] = {0, sliced ? b.left * scale : 0, sliced ? w - b.right * scale : float(w), float(w)};
    const float ys[4] = {0, sliced ? b.top * scale : 0, sliced ? h - b.bottom * scale : float(h), float(h)};
    const float us[4] = {src.x, src.x + (sliced ? b.left : 0), src.x + src.w - (sliced ? b.right : 0),
                         src.x + src.w};
    const float vs[4] = {src.y, src.y + (sliced ? b.top : 0), src.y + src.h - (sliced ? b.bottom : 0),
                         src.y + src.h};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Edges are rounded, not widths, so neighbouring pieces share an edge and leave no gap
            // or overlap.
            SDL_Rect d{int(std::lround(xs[i])), int(std::lround(ys[j])),
                       int(std::lround(xs[i + 1]) - std::lround(xs[i])),
                       int(std::lround(ys[j + 1]) - std::lround(ys[j]))};
            SDL_Rect s{int(us[i]), int(vs[j]), int(us[i + 1] - us[i]), int(vs[j + 1] - vs[j])};
            if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) continue;
            if (SDL_SoftStretchLinear(source, &s, target.get(), &d) != 0)
                SDL_SoftStretch(source, &s, target.get(), &d);
        }
    }
    copy_ = renderer.CreateTexture(target.get());
    return copy_ != nullptr;
}

void ScaledSprite::Draw(Renderer& renderer, const Sprite& sprite, Rect dst, Color tint) {
    usedCopy_ = false;
    const int w = static_cast<int>(std::lround(dst.w));
    const int h = static_cast<int>(std::lround(dst.h));
    // A size must come twice in a row before a copy is built, so a tween does not build one per
    // frame. Draws at other sizes leave the existing copy in place for when its size returns.
    const bool steady = w == lastWidth_ && h == lastHeight_;
    lastWidth_ = w;
    lastHeight_ = h;
    const bool sdl = dynamic_cast<SdlRenderer*>(&renderer) != nullptr;
    // Only for sizes that hold still, and not for huge pictures (a copy costs memory).
    if (!sdl || !steady || w <= 0 || h <= 0 || w * h > 1024 * 1024) {
        DrawSprite(renderer, sprite, dst, tint);
        return;
    }
    if (&renderer != renderer_ || &sprite != sprite_ || w != width_ || h != height_ || (!copy_ && !failed_)) {
        renderer_ = &renderer;
        sprite_ = &sprite;
        width_ = w;
        height_ = h;
        // Dropped before Prepare, because a failure would otherwise leave the old copy to be drawn
        // below. failed_ then stops a retry until the renderer, sprite or size changes.
        copy_.reset();
        failed_ = !Prepare(renderer, sprite, w, h);
    }
    if (!copy_) {
        DrawSprite(renderer, sprite, dst, tint);
        return;
    }
    usedCopy_ = true;
    BlitTexture(renderer, *copy_, {std::round(dst.x), std::round(dst.y), float(w), float(h)}, {}, tint);
}

}  // namespace banked::engine
