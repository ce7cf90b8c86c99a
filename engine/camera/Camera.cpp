/*
 * Maps between the table and the design-size screen for cameras that look straight down, honouring
 * only their yaw. Enabled cameras sit in a shared registry from which Main() picks one, and that
 * one writes the scene's view in LateUpdate(). Both point conversions rest on PixelsPerUnitAt(),
 * so they stay inverses of each other.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace banked::engine {
namespace {

// Holds plain pointers it does not own, so OnDisable() has to run before a camera is destroyed.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

int screenWidth = kDesignWidth;
int screenHeight = kDesignHeight;

// The camera's turn about the vertical axis, in degrees.
float Yaw(const Transform& t) { return t.EulerAngles().y; }

}  // namespace

int Screen::Width() { return screenWidth; }
int Screen::Height() { return screenHeight; }
void Screen::SetSize(int width, int height) {
    // At least one pixel each way, so the aspect ratio is always positive.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : Registry()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->GetGameObject().CompareTag("MainCamera")) return c;
        // The strict comparison lets the camera enabled first win a tie in depth.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry()) {
        if (c->IsActiveAndEnabled()) out.push_back(c);
    }
    return out;
}

void Camera::OnEnable() { Registry().push_back(this); }
void Camera::OnDisable() { std::erase(Registry(), this); }

// Returns pixels per world unit. With a design height of 1280, an orthographic size of 6.4 gives
// 1280 / 12.8 = 100; a 60 degree perspective camera 10 units above y gives about 111. The small
// minimums keep the divisions finite.
float Camera::PixelsPerUnitAt(float y) const {
    const float screenH = float(kDesignHeight);
    if (orthographic) return screenH / (2.0f * std::max(1e-4f, orthographicSize));
    const float distance = std::max(1e-4f, GetTransform().Position().y - y);
    const float halfHeight = distance * std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDegToRad / 2.0f);
    return screenH / (2.0f * halfHeight);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = GetTransform().Position();
    const float ppu = PixelsPerUnitAt(world.y);
    const float yaw = Yaw(GetTransform()) * kDegToRad;
    const float dx = world.x - eye.x, dz = world.z - eye.z;
    // Turn into the camera's frame: its local +x is screen right, local +z screen up.
    const float cx = dx * std::cos(yaw) - dz * std::sin(yaw);
    const float cz = dx * std::sin(yaw) + dz * std::cos(yaw);
    // With the eye at (0, 10, 0), no yaw and 100 pixels per unit, world (1, 0, 2) lands at (460,
    // 440) with depth 10. Depth is plain height difference, which ScreenToWorldPoint() needs back
    // to restore y.
    return {kDesignWidth / 2.0f + cx * ppu, kDesignHeight / 2.0f - cz * ppu, eye.y - world.y};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 eye = GetTransform().Position();
    const float y = eye.y - screen.z;
    // The height must be known first, because a perspective scale depends on it.
    const float ppu = PixelsPerUnitAt(y);
    const float cx = (screen.x - kDesignWidth / 2.0f) / ppu;
    const float cz = (kDesignHeight / 2.0f - screen.y) / ppu;
    const float yaw = Yaw(GetTransform()) * kDegToRad;
    // Applies the opposite turn to the one in WorldToScreenPoint().
    return {eye.x + cx * std::cos(yaw) + cz * std::sin(yaw), y,
            eye.z - cx * std::sin(yaw) + cz * std::cos(yaw)};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    if (orthographic) {
        const Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        return Ray{origin, {0, -1, 0}};
    }
    const Vec3 eye = GetTransform().Position();
    // A depth equal to the eye's height puts the point on y = 0, giving the perspective ray a
    // second point to aim through.
    const Vec3 onTable = ScreenToWorldPoint({screen.x, screen.y, eye.y});
    return Ray{eye, (onTable - eye).Normalized()};
}

void Camera::ApplyToView() const {
    ViewTransform& view = GetScene().view;
    const Vec3 eye = GetTransform().Position();
    view.focus = {eye.x, eye.z};
    // One scale serves the whole view, so in perspective it is exact only for things on the table
    // plane.
    view.pixelsPerUnit = PixelsPerUnitAt(0.0f);
    view.rotationDegrees = Yaw(GetTransform());
}

void Camera::LateUpdate(float) {
    if (Main() == this) ApplyToView();
}

}  // namespace banked::engine
