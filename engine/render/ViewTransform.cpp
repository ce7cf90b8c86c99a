/*
 * Converts between table positions and design pixels by shifting to the focus, scaling, rotating
 * and flipping the vertical axis; ScreenToWorld undoes those steps in reverse.
 */
#include "engine/render/ViewTransform.h"

#include <cmath>

namespace banked::engine {

Vec2 ViewTransform::WorldToScreen(Vec3 world) const {
    float dx = (world.x - focus.x) * pixelsPerUnit;
    float dz = (world.z - focus.y) * pixelsPerUnit;
    float r = rotationDegrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    float rx = dx * c - dz * s;
    float rz = dx * s + dz * c;
    // Screen y grows downwards, hence the minus: by default world (1, 0, 2) lands at (460, 440).
    return {screenCenter.x + rx, screenCenter.y - rz};
}

Vec3 ViewTransform::ScreenToWorld(Vec2 screen, float height) const {
    float rx = screen.x - screenCenter.x;
    float rz = screenCenter.y - screen.y;
    float r = -rotationDegrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    float dx = rx * c - rz * s;
    float dz = rx * s + rz * c;
    // Needs a non-zero pixelsPerUnit.
    return {focus.x + dx / pixelsPerUnit, height, focus.y + dz / pixelsPerUnit};
}

}  // namespace banked::engine
