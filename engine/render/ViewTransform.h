#pragma once
// How world space meets the screen for this frame: the table plane (world x, z) seen from
// above. World +x is screen right and world +z is screen up. A camera component sets the
// scene's view each frame; without one the world origin is the screen centre at 100 px/unit.
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace banked::engine {

struct ViewTransform {
    Vec2 screenCenter{kDesignWidth / 2.0f, kDesignHeight / 2.0f};  // where `focus` appears
    Vec2 focus{};                                                  // world (x, z) at the centre
    float pixelsPerUnit = 100.0f;
    float rotationDegrees = 0;  // turns the world about the centre, counter-clockwise on screen

    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen, float height = 0) const;
    float UnitsToPixels(float units) const { return units * pixelsPerUnit; }
    float PixelsToUnits(float pixels) const { return pixels / pixelsPerUnit; }
};

}  // namespace banked::engine
