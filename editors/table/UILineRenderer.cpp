/*
 * Turns a list of points into a mesh of quads, one per segment, by stepping half the thickness to
 * either side of each segment. SetPosition only stores a point and marks the mesh dirty; the
 * rebuild waits until the mesh is next asked for.
 */
#include "editors/table/UILineRenderer.h"

#include <cmath>

namespace banked::editors {

engine::Vec2 RotateDegrees(engine::Vec2 v, float degrees) {
    const float radians = degrees * (3.14159265f / 180.0f);
    const float s = std::sin(radians), c = std::cos(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void UILineRenderer::SetPosition(int index, float posx, float posy) {
    if (index < 0 || index >= static_cast<int>(points.size())) return;
    points[static_cast<std::size_t>(index)] = {posx, posy};
    SetVerticesDirty();
}

// For points (0, 0) and (10, 0) with thickness 7, the direction is (1, 0) and the vertices are (0,
// -3.5), (0, 3.5), (10, -3.5), (10, 3.5).
void UILineRenderer::OnPopulateMesh(UIMesh& mesh) {
    mesh.Clear();
    if (points.size() < 2) return;
    const float half = thickness / 2;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const engine::Vec2 p1 = points[k], p2 = points[k + 1];
        engine::Vec2 n{p2.x - p1.x, p2.y - p1.y};
        const float length = std::sqrt(n.x * n.x + n.y * n.y);
        // Points that coincide would divide by zero. A zero direction collapses the quad to a
        // point but still adds four vertices, which the `4 * k` indexing below relies on.
        n = length > 0.00001f ? engine::Vec2{n.x / length, n.y / length} : engine::Vec2{0, 0};
        right_ = RotateDegrees(n, -90);
        left_ = RotateDegrees(n, 90);
        mesh.AddVert({p1.x + right_.x * half, p1.y + right_.y * half});
        mesh.AddVert({p1.x + left_.x * half, p1.y + left_.y * half});
        mesh.AddVert({p2.x + right_.x * half, p2.y + right_.y * half});
        mesh.AddVert({p2.x + left_.x * half, p2.y + left_.y * half});
    }
    // Each segment's own four vertices make its quad, so every segment of a longer line shows.
    for (int k = 0; k + 1 < static_cast<int>(points.size()); ++k) {
        const int i = 4 * k;
        mesh.AddTriangle(i, i + 1, i + 3);
        mesh.AddTriangle(i + 3, i + 2, i);
    }
}

}  // namespace banked::editors
