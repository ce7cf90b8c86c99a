#pragma once
// A camera rig: virtual cameras describe shots (pose, lens, follow target, dolly track,
// noise), and the rig on the real camera plays the live one (enabled, highest priority) each
// frame, blending into a new one over `blendTime` seconds.
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"

namespace banked::engine {

struct LensSettings {
    bool orthographic = true;
    float orthographicSize = 6.4f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
};

// A path for a virtual camera to ride: points in world space, position 0..1 along its length.
class DollyTrack : public Component {
  public:
    std::vector<Vec3> waypoints;  // local to the track's object
    bool catmullRom = true;
    Vec3 EvaluatePosition(float position) const;  // world space; position clamped to 0..1
};

class VirtualCamera : public Component {
  public:
    int priority = 10;
    LensSettings lens;
    Transform* follow = nullptr;  // keep this at `followOffset` (world), if set
    Vec3 followOffset{0, 10, 0};
    float followDamping = 0.0f;  // seconds to close most of the gap; 0 follows at once
    Handle<DollyTrack> track;    // ride this track at `pathPosition`, if set
    float pathPosition = 0.0f;
    // Noise for shake: amplitude in world units and cycles per second, each times its gain.
    float noiseAmplitude = 0.3f;
    float noiseFrequency = 8.0f;
    float amplitudeGain = 0.0f;
    float frequencyGain = 1.0f;

    // The pose this shot wants now (noise included).
    Vec3 StatePosition() const { return statePosition_; }
    static VirtualCamera* Live();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate(float dt) override;

  private:
    Vec3 statePosition_{};
    Vec3 smoothed_{};
    bool hasSmoothed_ = false;
    float time_ = 0.0f;
};

class CameraRig : public Component {
  public:
    float blendTime = 0.0f;
    void LateUpdate(float dt) override;

  private:
    VirtualCamera* last_ = nullptr;
    float blend_ = 1.0f;
    Vec3 fromPosition_{};
    LensSettings fromLens_;
};

}  // namespace banked::engine
