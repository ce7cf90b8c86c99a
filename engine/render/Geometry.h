#pragma once
// Tessellation of shapes into triangles for the renderer.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace banked::engine::geometry {

// Segments for a circle of this radius in pixels (smooth at any size, bounded cost).
int CircleSegments(float radius);
// Triangle indices (three per triangle) of a simple polygon by ear clipping; either winding.
// Returns empty for fewer than three points or a degenerate polygon.
std::vector<int> Triangulate(std::span<const Vec2> polygon);
// Points on a circle, counter-clockwise on screen.
std::vector<Vec2> CirclePoints(Vec2 center, float radius, int segments);
// Twice the signed area (positive for counter-clockwise in y-down screen space is negative).
float SignedArea2(std::span<const Vec2> polygon);

}  // namespace banked::engine::geometry
