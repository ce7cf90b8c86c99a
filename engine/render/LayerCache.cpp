/*
 * Decides at each Show whether a stored layer can replace drawing the picture. Show asks Holds
 * first and turns to Redraw once a key repeats; Redraw draws the picture twice and lets OpaqueRect
 * judge the result. The layer, key_, rect_ and epoch_ describe one picture together and count only
 * while holding_ is set.
 */
#include "engine/render/LayerCache.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace banked::engine {
namespace {

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

// Only red, green and blue are compared; alpha is ignored.
bool Same(const PixelImage& a, const PixelImage& b, std::size_t pixel) {
    return std::memcmp(&a.rgba[pixel * 4], &b.rgba[pixel * 4], 3) == 0;
}

bool Is(const PixelImage& image, std::size_t pixel, Color c) {
    const std::uint8_t* p = &image.rgba[pixel * 4];
    return p[0] == c.r && p[1] == c.g && p[2] == c.b;
}

}  // namespace

std::optional<PixelRect> LayerCache::OpaqueRect(const PixelImage& overBlack, const PixelImage& overWhite) {
    const int w = overBlack.width, h = overBlack.height;
    // The loops below index both images without bounds checks, so mismatched sizes stop here.
    if (w <= 0 || h <= 0 || overWhite.width != w || overWhite.height != h ||
        overBlack.rgba.size() != static_cast<std::size_t>(w) * h * 4 ||
        overWhite.rgba.size() != overBlack.rgba.size())
        return std::nullopt;
    auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!Same(overBlack, overWhite, at(x, y))) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return std::nullopt;
    // The box around the matching pixels is not enough: an L shape has a box with a differing
    // pixel inside, and a soft shadow outside it tints the black or white. Either one refuses the
    // picture.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t p = at(x, y);
            const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
            if (inside ? !Same(overBlack, overWhite, p)
                       : !(Is(overBlack, p, kBlack) && Is(overWhite, p, kWhite)))
                return std::nullopt;
        }
    }
    return PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool LayerCache::Holds(Renderer& renderer, const Key& key) const {
    if (!holding_ || &renderer != renderer_ || key != key_ || renderer.LayerEpoch() != epoch_) return false;
    const PixelRect out = renderer.OutputRect();
    return layer_ && layer_->Width() == out.w && layer_->Height() == out.h;
}

bool LayerCache::Show(Renderer& renderer, const Key& key, const std::function<void()>& draw) {
    if (Holds(renderer, key)) {
        renderer.CopyLayer(*layer_, rect_);
        return true;
    }
    // Redraw overwrites the layer, so the old picture stops counting before anything can fail.
    holding_ = false;
    const bool steady = key == last_;
    last_ = key;
    // With one key shown on three frames, the first is drawn directly, the second fills the layer
    // and the third copies it.
    if (!steady || (refusing_ && key == refused_)) return false;
    return Redraw(renderer, key, draw);
}

bool LayerCache::Redraw(Renderer& renderer, const Key& key, const std::function<void()>& draw) {
    const PixelRect out = renderer.OutputRect();
    if (!layer_ || &renderer != renderer_ || layer_->Width() != out.w || layer_->Height() != out.h) {
        layer_ = renderer.CreateLayer();
        renderer_ = &renderer;
    }
    if (!layer_) return false;
    // Taken before drawing, so layers lost during the passes make Holds fail next time.
    epoch_ = renderer.LayerEpoch();
    PixelImage over[2];
    const Color backgrounds[2] = {kBlack, kWhite};
    for (int i = 0; i < 2; ++i) {
        // Not recorded as refused, so the next frame tries again.
        if (!renderer.BeginLayer(*layer_, backgrounds[i])) return false;
        draw();
        renderer.EndLayer();
        over[i] = renderer.ReadLayer(*layer_);
    }
    ++redraws_;
    const auto rect = OpaqueRect(over[0], over[1]);
    if (!rect) {
        refused_ = key;
        refusing_ = true;
        return false;
    }
    rect_ = *rect;
    key_ = key;
    holding_ = true;
    // The layer now holds the pass over white, but inside rect_ both passes gave the same pixels.
    renderer.CopyLayer(*layer_, rect_);
    return true;
}

}  // namespace banked::engine
