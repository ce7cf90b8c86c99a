#pragma once
// The root of one screen's interface. It draws its branch in hierarchy order (a later sibling
// draws over an earlier one, children over their parent) and is what the event system ray
// casts against. Canvases draw over the world (sorting layer 100) in their sorting order.
#include <vector>

#include "engine/scene/Renderable.h"

namespace banked::engine {

class Graphic;

class Canvas : public Renderable {
  public:
    static constexpr int kInterfaceLayer = 100;
    Canvas() { sortingLayer = kInterfaceLayer; }

    // Canvases with a higher order draw later (on top) and meet the pointer first.
    int SortingOrder() const { return orderInLayer; }
    void SetSortingOrder(int order) { orderInLayer = order; }

    // Graphics of this canvas in draw order (bottom first), skipping inactive branches and
    // disabled graphics.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // True when another canvas above it in the hierarchy draws it.
    bool IsNested() const;

    void Render(RenderContext& context) override;
};

// Every root canvas of the scene, topmost first (the order the pointer meets them).
std::vector<Canvas*> CanvasesTopFirst(class Scene& scene);

}  // namespace banked::engine
