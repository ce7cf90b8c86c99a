#pragma once
// Makes one camera copy another camera's projection and pose, after every frame's updates,
// once SetDirty has been called (nothing copies before that).
#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"

namespace banked::table {

class CameraConstraint : public engine::Component {
  public:
    engine::Handle<engine::Camera> target;
    engine::Handle<engine::Camera> cameraSelf;
    engine::Transform* transformTarget = nullptr;
    bool isDirty = false;

    void SetDirty() { isDirty = true; }
    void Start() override;
    void LateUpdate(float dt) override;
};

}  // namespace banked::table
