/*
 * Picks a live virtual camera and moves the real one to its shot. Each virtual camera works out a
 * target, damps towards it and adds noise to get its state position. The rig reads that state and
 * blends position and lens from a snapshot of the real camera, taken whenever the live shot
 * changes.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace banked::engine {
namespace {

std::vector<VirtualCamera*>& Registry() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

// Smooth pseudo-noise in [-1, 1]: a sum of incommensurate sines (steady, no random jumps).
float Wave(float t, float seed) {
    // The weights add up to 1, which bounds the result; the seed shifts the phases so two axes do
    // not move together.
    return 0.5f * std::sin(t * 6.2831f + seed) + 0.3f * std::sin(t * 13.7f + seed * 2.1f) +
           0.2f * std::sin(t * 27.3f + seed * 3.7f);
}

LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t) {
    // The projection mode and clip planes cannot be mixed usefully, so they switch at the halfway
    // point while size and field of view glide.
    LensSettings out = t < 0.5f ? a : b;
    out.orthographicSize = a.orthographicSize + (b.orthographicSize - a.orthographicSize) * t;
    out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    return out;
}

}  // namespace

Vec3 DollyTrack::EvaluatePosition(float position) const {
    // Without waypoints the track's own object serves as the only point.
    if (waypoints.empty()) return GetTransform().Position();
    std::vector<Vec3> world;
    for (const Vec3& p : waypoints) world.push_back(GetTransform().TransformPoint(p));
    return EvaluatePath(world, catmullRom ? PathType::CatmullRom : PathType::Linear,
                        std::clamp(position, 0.0f, 1.0f));
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : Registry()) {
        // On equal priority the one enabled last wins.
        if (v->IsActiveAndEnabled() && (!best || v->priority >= best->priority)) best = v;
    }
    return best;
}

void VirtualCamera::OnEnable() {
    Registry().push_back(this);
    // Makes the next update jump to its target instead of gliding from where the shot was last
    // used.
    hasSmoothed_ = false;
}

void VirtualCamera::OnDisable() { std::erase(Registry(), this); }

void VirtualCamera::LateUpdate(float dt) {
    time_ += dt;
    Vec3 target = GetTransform().Position();
    if (track) target = track->EvaluatePosition(pathPosition);
    // Follow is tested last, so it overrides the track when both are set.
    if (follow) target = follow->Position() + followOffset;
    if (!hasSmoothed_ || followDamping <= 0.0f) {
        smoothed_ = target;
        hasSmoothed_ = true;
    } else {
        // Exponential approach: about 95% of the gap closes in `followDamping` seconds.
        const float k = 1.0f - std::exp(-3.0f * dt / followDamping);
        // With a damping of 1 s and a frame of 1/60 s, k is about 0.049. The exponential makes two
        // half steps close the same gap as one whole step.
        smoothed_ = smoothed_ + (target - smoothed_) * k;
    }
    GetTransform().SetPosition(smoothed_);
    const float amplitude = noiseAmplitude * amplitudeGain;
    const float t = time_ * noiseFrequency * frequencyGain / 6.2831f;
    // Shake goes only into the reported state. Were it written to the transform or smoothed_, it
    // would feed into the next frame's target and damping.
    statePosition_ = smoothed_ + Vec3{Wave(t, 0.3f), 0.0f, Wave(t, 1.9f)} * amplitude;
}

void CameraRig::LateUpdate(float dt) {
    Camera* camera = GetGameObject().GetComponent<Camera>();
    VirtualCamera* live = VirtualCamera::Live();
    if (!camera || !live) return;
    // Virtual cameras update in the same late step; reading their state here can lag one
    // frame behind, which a blend hides and a still shot does not show.
    if (live != last_) {
        // Starting from where the camera stands now lets a shot change in mid-blend carry on
        // without a jump.
        fromPosition_ = camera->GetTransform().Position();
        fromLens_ = {camera->orthographic, camera->orthographicSize, camera->fieldOfView,
                     camera->nearClipPlane, camera->farClipPlane};
        // The first shot has nothing to blend from and is taken at once.
        blend_ = last_ && blendTime > 0.0f ? 0.0f : 1.0f;
        last_ = live;
    }
    blend_ = blendTime > 0.0f ? std::min(1.0f, blend_ + dt / blendTime) : 1.0f;
    // Eases in and out: a quarter of the way through, t is 0.0625 * 2.5, about 0.16.
    const float t = blend_ * blend_ * (3.0f - 2.0f * blend_);
    const LensSettings lens = Lerp(fromLens_, live->lens, t);
    camera->GetTransform().SetPosition(fromPosition_ + (live->StatePosition() - fromPosition_) * t);
    camera->orthographic = lens.orthographic;
    camera->orthographicSize = lens.orthographicSize;
    camera->fieldOfView = lens.fieldOfView;
    camera->nearClipPlane = lens.nearClipPlane;
    camera->farClipPlane = lens.farClipPlane;
    // The camera's own late update may already have run this frame with the old pose, so the view
    // is written again.
    if (Camera::Main() == camera) camera->ApplyToView();
}

}  // namespace banked::engine
