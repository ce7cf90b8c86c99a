#pragma once
// Widens a camera's view once at start, so that a screen narrower than the design aspect
// still shows the design width: CameraAdapter on a camera, VirtualCameraAdapter on the rig's
// virtual camera (its lens).
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/scene/Component.h"

namespace banked::table {

// The adapted values for a design of `designWidth` x `designHeight` shown on a screen of
// `screenWidth` x `screenHeight`; unchanged when the screen is as wide as the design or wider.
float AdaptOrthographicSize(float size, float designWidth, float designHeight, float screenWidth,
                            float screenHeight);
float AdaptFieldOfView(float degrees, float designWidth, float designHeight, float screenWidth,
                       float screenHeight);

class CameraAdapter : public engine::Component {
  public:
    engine::Handle<engine::Camera> cameraAdapt;  // empty: the object's own camera
    float adapteWidth = 720;
    float adapteHeight = 1280;
    float orthographicSize = 0;
    float originFieldOfView = 0;
    void Start() override;
};

class VirtualCameraAdapter : public engine::Component {
  public:
    engine::Handle<engine::VirtualCamera> virtualCamera;  // empty: the object's own virtual camera
    float adapteWidth = 720;
    float adapteHeight = 1280;
    float orthographicSize = 0;
    float originFieldOfView = 0;
    void Start() override;
};

}  // namespace banked::table
