/*
 * Builds the triangle meshes of rings and discs. Both OnPopulateMesh methods turn a segment count
 * into an angle step and let BuildRing place the vertices and join them; a disc is a ring whose
 * inner radius is 0. BuildRing numbers its vertices from 0, so the mesh must be cleared before it
 * runs.
 */
#include "editors/table/CircleRenderer.h"

#include <cmath>

namespace banked::editors {
namespace {

// Inner and outer vertex j of `count` at `delta` radians apart, interleaved into the mesh,
// then the strip's triangles and, when `closed`, the two that join the last step to the first.
void BuildRing(UIMesh& mesh, engine::Vec2 center, float inner, float outer, float delta, int count,
               bool closed, std::vector<engine::Vec2>& innerVertices,
               std::vector<engine::Vec2>& outerVertices) {
    innerVertices.clear();
    outerVertices.clear();
    for (int j = 0; j < count; ++j) {
        const float angle = static_cast<float>(j) * delta;
        const engine::Vec2 dir{std::cos(angle), std::sin(angle)};
        const engine::Vec2 in{center.x + dir.x * inner, center.y + dir.y * inner};
        const engine::Vec2 out{center.x + dir.x * outer, center.y + dir.y * outer};
        innerVertices.push_back(in);
        outerVertices.push_back(out);
        mesh.AddVert(in);
        mesh.AddVert(out);
    }
    // Step k owns vertex 2k (inner) and 2k + 1 (outer). For k = 1 the triangles are (3, 2, 5) and
    // (2, 4, 5).
    for (int k = 0; k + 1 < count; ++k) {
        const int i = 2 * k;
        mesh.AddTriangle(i + 1, i, i + 3);
        mesh.AddTriangle(i, i + 2, i + 3);
    }
    if (closed && count > 0) {
        const int n = count;
        // With 4 steps the last pair is 6 and 7, joined to 0 and 1 by (7, 6, 1) and (6, 0, 1).
        mesh.AddTriangle(2 * n - 1, 2 * n - 2, 1);
        mesh.AddTriangle(2 * n - 2, 0, 1);
    }
}

}  // namespace

void CircleRenderer::OnPopulateMesh(UIMesh& mesh) {
    mesh.Clear();
    innerVertices.clear();
    outerVertices.clear();
    // The thickness straddles the radius: radius 10 and thickness 4 give 12 outside and 8 inside.
    outerRadius = radius + thickness / 2;
    innerRadius = radius - thickness / 2;
    // Returns before the division below, with the mesh already emptied.
    if (segements <= 0) {
        degreeDelta = 0.0f;
        curSegements = 0;
        return;
    }
    degreeDelta = PI_2 / static_cast<float>(segements);
    // The fraction is cut off: 0.99 of 32 segments is 31.68, so 31 are used.
    curSegements = static_cast<int>(fillPercent * static_cast<float>(segements));
    BuildRing(mesh, center, innerRadius, outerRadius, degreeDelta, curSegements, fillPercent == 1.0f,
              innerVertices, outerVertices);
}

void BallRenderer::OnPopulateMesh(UIMesh& mesh) {
    mesh.Clear();
    innerVertices.clear();
    outerVertices.clear();
    if (segements <= 0) {
        degreeDelta = 0.0f;
        return;
    }
    degreeDelta = PI_2 / static_cast<float>(segements);
    BuildRing(mesh, center, 0.0f, radius, degreeDelta, segements, true, innerVertices, outerVertices);
}

}  // namespace banked::editors
