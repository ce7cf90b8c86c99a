/*
 * Tells how opaque a sprite's picture is under a given point of the rectangle it is drawn in.
 * SpriteAlphaAt maps the point back to a source pixel with the same stretch or nine-slice geometry
 * as DrawSprite, then reads that pixel from a mask MaskOf decodes once per image. The two
 * geometries must change together, or the answer no longer matches what is on screen.
 */
#include "engine/sprite/SpriteAlpha.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/resources/Resources.h"

namespace banked::engine {
namespace {

struct AlphaMask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;  // row by row
};

// The image's alpha channel, decoded on first use; an empty mask when it cannot be read.
const AlphaMask& MaskOf(const std::string& imageName) {
    // An unreadable image is stored as an empty mask, so its warning is logged once. Map entries
    // do not move, so returned references stay valid as others are added.
    static std::map<std::string, AlphaMask, std::less<>> masks;
    if (auto it = masks.find(imageName); it != masks.end()) return it->second;
    AlphaMask mask;
    std::string error;
    const auto path = Resources::Instance().ImagePath(imageName);
    SDL_Surface* decoded = path ? DecodeImageFile(path->string(), error) : nullptr;
    SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba && SDL_LockSurface(rgba) == 0) {
        mask.width = rgba->w;
        mask.height = rgba->h;
        mask.alpha.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes. RGBA32
            // fixes the byte order on every platform, which puts alpha at offset 3.
            const auto* row =
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x)
                mask.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) +
                           static_cast<std::size_t>(x)] = row[x * 4 + 3];
        }
        SDL_UnlockSurface(rgba);
    } else if (path) {
        // Also reached when the conversion or the lock fails, in which case error may be empty.
        LogWarning("sprite", "cannot read the alpha of \"" + imageName + "\"" +
                                 (error.empty() ? "" : ": " + error) +
                                 "; it takes every touch on its rectangle");
    }
    if (rgba) SDL_FreeSurface(rgba);
    if (decoded) SDL_FreeSurface(decoded);
    return masks.emplace(imageName, std::move(mask)).first->second;
}

// Where along one axis of the source a point of the destination falls: the two borders keep
// their size (shrunk together by `scale` when the destination is too small), the middle
// stretches.
float SourceAlong(float p, float start, float length, float srcStart, float srcLength, float lead,
                  float trail, float scale) {
    const float t = p - start;
    if (t < lead * scale) return srcStart + t / scale;
    if (t > length - trail * scale) return srcStart + srcLength - (length - t) / scale;
    // For a 40 pixel source drawn 100 long with borders of 10 at scale 1, point 5 maps to 5, point
    // 95 to 35, and point 50 to 10 + 40 / 80 * 20 = 20.
    const float middle = length - (lead + trail) * scale, srcMiddle = srcLength - lead - trail;
    return srcStart + lead + (middle > 0 ? (t - lead * scale) / middle * srcMiddle : 0.0f);
}

}  // namespace

std::optional<float> SpriteAlphaAt(const Sprite& sprite, Rect dst, Vec2 point, bool sliced) {
    // No value means the alpha is unknown, which the caller must tell apart from 0, fully
    // transparent.
    if (sprite.imageName.empty() || dst.w <= 0 || dst.h <= 0) return std::nullopt;
    const AlphaMask& mask = MaskOf(sprite.imageName);
    if (mask.alpha.empty()) return std::nullopt;
    Rect src = sprite.source;
    if (src.w <= 0 || src.h <= 0) src = {0, 0, float(mask.width), float(mask.height)};
    // Without slicing the border is cleared, which selects the plain stretch below.
    SpriteBorder b = sliced ? sprite.border : SpriteBorder{};
    float scale = 1.0f;
    if (b.left + b.right > dst.w) scale = std::min(scale, dst.w / (b.left + b.right));
    if (b.top + b.bottom > dst.h) scale = std::min(scale, dst.h / (b.top + b.bottom));
    float u, v;
    if (b.IsZero()) {
        u = src.x + (point.x - dst.x) / dst.w * src.w;
        v = src.y + (point.y - dst.y) / dst.h * src.h;
    } else {
        u = SourceAlong(point.x, dst.x, dst.w, src.x, src.w, b.left, b.right, scale);
        v = SourceAlong(point.y, dst.y, dst.h, src.y, src.h, b.top, b.bottom, scale);
    }
    // A point on the far edge maps one past the last pixel: 64 in a 64 pixel image becomes 63.
    const int x = std::clamp(static_cast<int>(std::floor(u)), 0, mask.width - 1);
    const int y = std::clamp(static_cast<int>(std::floor(v)), 0, mask.height - 1);
    return mask.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) +
                      static_cast<std::size_t>(x)] /
           255.0f;
}

}  // namespace banked::engine
