#pragma once
// A camera looking straight down on the table plane from its position's height: orthographic
// (orthographicSize is half the visible height in world units) or perspective (vertical field
// of view in degrees; things nearer the camera look larger). Screen points are design pixels,
// y down, and z is the distance from the camera along its view. The main camera sets the
// scene's view every frame, which is what the world renderers draw with.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace banked::engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
  public:
    bool orthographic = true;
    float orthographicSize = 6.4f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int depth = 0;  // the main camera is the enabled one tagged "MainCamera", else the deepest

    static Camera* Main();
    static std::vector<Camera*> AllCameras();

    // World units per screen pixel at world height `y` (the table plane is y = 0).
    float PixelsPerUnitAt(float y) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    // Points the scene's view at what this camera sees (the main camera does it every frame).
    void ApplyToView() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate(float dt) override;
};

}  // namespace banked::engine
