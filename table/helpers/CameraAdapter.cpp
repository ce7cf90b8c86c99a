/*
 * Compares the design aspect with the screen aspect and, when the screen is narrower, enlarges the
 * orthographic size or the field of view by their ratio. Both adapters share this path through
 * Adapt, which reads the lens, writes the result back and keeps a copy in the component. Running
 * it twice on a lens would widen it twice.
 */
#include "table/helpers/CameraAdapter.h"

#include <cmath>
#include <numbers>

#include "engine/camera/Screen.h"
#include "engine/scene/GameObject.h"

namespace banked::table {
namespace {

// Gives both aspects, width over height. Heights of zero or less and a zero screen width count as
// not narrower, which keeps the callers from dividing by zero.
bool Narrower(float dw, float dh, float sw, float sh, float& a, float& s) {
    if (dh <= 0 || sh <= 0) return false;
    a = dw / dh;
    s = sw / sh;
    return s > 0 && s < a;
}

template <class Lens>
void Adapt(Lens& lens, float dw, float dh, float& orthographicSize, float& originFieldOfView) {
    const float sw = static_cast<float>(engine::Screen::Width());
    const float sh = static_cast<float>(engine::Screen::Height());
    if (lens.orthographic) {
        orthographicSize = AdaptOrthographicSize(lens.orthographicSize, dw, dh, sw, sh);
        lens.orthographicSize = orthographicSize;
    } else {
        originFieldOfView = AdaptFieldOfView(lens.fieldOfView, dw, dh, sw, sh);
        lens.fieldOfView = originFieldOfView;
    }
}

}  // namespace

float AdaptOrthographicSize(float size, float dw, float dh, float sw, float sh) {
    float a = 0, s = 0;
    // A 720 x 1280 design has aspect 0.5625 and a 1080 x 2400 screen 0.45, so size 5 becomes 5 *
    // 1.25 = 6.25.
    return Narrower(dw, dh, sw, sh, a, s) ? size * a / s : size;
}

float AdaptFieldOfView(float degrees, float dw, float dh, float sw, float sh) {
    float a = 0, s = 0;
    if (!Narrower(dw, dh, sw, sh, a, s)) return degrees;
    constexpr float pi = std::numbers::pi_v<float>;
    // Visible width grows with the tangent of the half angle, not with the angle, so the tangent
    // is scaled. At the ratio 1.25, 60 degrees becomes about 71.6.
    return 2.0f * std::atan(std::tan(degrees * pi / 360.0f) * a / s) * 360.0f / (2.0f * pi);
}

void CameraAdapter::Start() {
    engine::Camera* camera = cameraAdapt ? cameraAdapt.Get() : GetGameObject().GetComponent<engine::Camera>();
    if (!camera) return;
    cameraAdapt = camera;
    Adapt(*camera, adapteWidth, adapteHeight, orthographicSize, originFieldOfView);
}

void VirtualCameraAdapter::Start() {
    engine::VirtualCamera* v =
        virtualCamera ? virtualCamera.Get() : GetGameObject().GetComponent<engine::VirtualCamera>();
    if (!v) return;
    virtualCamera = v;
    Adapt(v->lens, adapteWidth, adapteHeight, orthographicSize, originFieldOfView);
}

}  // namespace banked::table
