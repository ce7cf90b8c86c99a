#pragma once
// A line through interface points, `thickness` wide: one quad per pair of consecutive points.
#include <vector>

#include "editors/table/MeshGraphic.h"

namespace banked::editors {

class UILineRenderer : public MeshGraphic {
  public:
    std::vector<engine::Vec2> points;
    float thickness = 1.0f;

    // Sets point `index` and marks the mesh dirty; an index past the points changes nothing.
    void SetPosition(int index, float posx, float posy);

  protected:
    void OnPopulateMesh(UIMesh& mesh) override;

  private:
    // Scratch directions of the segment being built.
    engine::Vec2 right_{}, left_{};
};

// `v` turned counter-clockwise by `degrees`, through single-precision sine and cosine.
engine::Vec2 RotateDegrees(engine::Vec2 v, float degrees);

}  // namespace banked::editors
