#pragma once
// Rings and discs in interface units. A ring of `segements` steps is `thickness` wide around
// `radius`; `fillPercent` below 1 draws that share of it from the positive x axis,
// counter-clockwise, and leaves its ends open. A ring with no segments draws nothing.
#include <vector>

#include "editors/table/MeshGraphic.h"

namespace banked::editors {

class CircleRenderer : public MeshGraphic {
  public:
    static constexpr float PI_2 = 6.2831855f;

    float thickness = 1.0f;
    engine::Vec2 center{};
    float radius = 0.0f;
    int segements = 32;
    float fillPercent = 1.0f;

    // Derived by the last build.
    float degreeDelta = 0.0f;
    int curSegements = 0;
    float outerRadius = 0.0f;
    float innerRadius = 0.0f;
    std::vector<engine::Vec2> innerVertices, outerVertices;

  protected:
    void OnPopulateMesh(UIMesh& mesh) override;
};

// A filled disc: the ring's mesh with every inner vertex at the centre, always closed.
class BallRenderer : public MeshGraphic {
  public:
    static constexpr float PI_2 = 6.2831855f;

    engine::Vec2 center{};
    float radius = 0.0f;
    int segements = 32;

    float degreeDelta = 0.0f;
    std::vector<engine::Vec2> innerVertices, outerVertices;

  protected:
    void OnPopulateMesh(UIMesh& mesh) override;
};

}  // namespace banked::editors
