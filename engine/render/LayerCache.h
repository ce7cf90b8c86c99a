#pragma once
// A picture that seldom changes (the table under the balls) drawn once into a layer and copied
// to the frame, opaque, frame after frame. The picture is named by a key of numbers (everything
// it is drawn from); a new key, a new output size, or the renderer losing its layers (its
// targets or device reset) draws it again.
//
// A key is drawn into the layer only once it held still for a frame: the frame it appears the
// picture is drawn directly, as pictures whose size just changed are. Only the part of the
// picture that hides whatever lies under it can be copied as it is: the layer is drawn over black
// and over white, and the pixels that come out the same both times must make one rectangle,
// with nothing drawn outside it. A picture that is not so is drawn directly for as long as its
// key stays, and so is every picture on a renderer without layers.
//
//   if (!cache.Show(renderer, key, [&] { DrawTable(renderer); })) DrawTable(renderer);
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace banked::engine {

class LayerCache {
  public:
    using Key = std::vector<double>;

    // Puts the picture `draw` makes for `key` into the frame from the layer, drawing the layer
    // first when it holds another picture; false when the caller must draw it directly (nothing
    // was put into the frame).
    bool Show(Renderer& renderer, const Key& key, const std::function<void()>& draw);

    // Times the layer was drawn (for tests and statistics).
    int Redraws() const { return redraws_; }

    // The rectangle a picture drawn over black and over white hides completely, when those pixels
    // make one rectangle and every other pixel shows the background untouched; nothing otherwise.
    static std::optional<PixelRect> OpaqueRect(const PixelImage& overBlack, const PixelImage& overWhite);

  private:
    bool Holds(Renderer& renderer, const Key& key) const;
    bool Redraw(Renderer& renderer, const Key& key, const std::function<void()>& draw);

    const Renderer* renderer_ = nullptr;  // the layer's
    TextureRef layer_;
    Key key_;      // the picture the layer holds, when holding_
    Key last_;     // the key asked for by the last frame
    Key refused_;  // a picture known not to hide what lies under it, when refusing_
    bool holding_ = false;
    bool refusing_ = false;
    unsigned epoch_ = 0;  // the renderer's layer epoch when the layer was drawn
    PixelRect rect_;      // the layer's opaque rectangle
    int redraws_ = 0;
};

}  // namespace banked::engine
