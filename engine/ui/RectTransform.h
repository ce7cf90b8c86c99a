#pragma once
// Rectangle layout of an interface element inside its parent's rectangle, in design pixels
// with y up (as the game's layout values are written): anchors (0..1 of the parent), a pivot
// (0..1 of itself), a size delta and the anchored position, which is the object's local
// position x, y. The object's local scale scales it about its pivot.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace banked::engine {

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // Shorthands for the common layouts.
    void SetAnchors(Vec2 min, Vec2 max);
    void Stretch(float inset = 0.0f);  // fill the parent, `inset` pixels in from every edge
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});

    // The unscaled rectangle relative to the pivot, y up (x, y is the lower left corner).
    Rect LocalRect() const;
    Vec2 Size() const { return {LocalRect().w, LocalRect().h}; }
    // Where it is on screen: design pixels, y down, every scale of the chain applied.
    Rect ScreenRect() const;
    // Screen point to this rectangle's local space (relative to its pivot, y up, unscaled).
    Vec2 ScreenToLocal(Vec2 screen) const;
    Vec2 LocalToScreen(Vec2 local) const;

  private:
    struct Frame {
        Vec2 pivotWorld;  // canvas space, y up
        Vec2 scale;
        Rect local;  // relative to the pivot, unscaled
    };
    Frame ComputeFrame() const;
    static Frame ParentFrame(const Transform& self);
    friend class Canvas;
};

}  // namespace banked::engine
