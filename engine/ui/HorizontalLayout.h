#pragma once
// Lays the active children of a rectangle out in a row, in sibling order, each at its own
// width with `spacing` between them, the row centred in the rectangle. Runs every frame, so
// children shown, hidden or reordered find their place at once.
#include "engine/scene/Component.h"

namespace banked::engine {

class HorizontalLayout : public Component {
  public:
    float spacing = 12.0f;

    // Places the children now (also done every frame).
    void Arrange();
    void LateUpdate(float) override { Arrange(); }
};

}  // namespace banked::engine
