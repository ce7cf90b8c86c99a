#pragma once
// Moves a virtual camera along its dolly track at a steady speed (track lengths a second),
// back and forth between the track's ends, so the menu's view of the table drifts slowly.
#include "engine/camera/CameraRig.h"
#include "engine/scene/Component.h"

namespace banked::game {

class DollyCart : public engine::Component {
  public:
    engine::Handle<engine::VirtualCamera> camera;
    float speed = 0.0f;

    void Update(float deltaTime) override;

  private:
    float direction_ = 1.0f;
};

}  // namespace banked::game
