#pragma once
// A component that draws. The scene draws every active, enabled renderable each frame, sorted
// by layer, then world height (y), then order in layer, then creation order: higher draws later
// (on top). World-space drawables use the context's view; screen-space ones ignore it.
#include "engine/render/Renderer.h"
#include "engine/render/ViewTransform.h"
#include "engine/scene/Component.h"

namespace banked::engine {

struct RenderContext {
    Renderer& renderer;
    const ViewTransform& view;
};

class Renderable : public Component {
  public:
    int sortingLayer = 0;  // e.g. table 0, interface 100
    int orderInLayer = 0;

    virtual void Render(RenderContext& context) = 0;
};

}  // namespace banked::engine
