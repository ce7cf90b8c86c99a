#pragma once
// The login screen's view model: its buttons, and a camera of its own that is live while the
// screen shows.
#include "engine/camera/CameraRig.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::game {

class VMLogin : public ui::VMBehaviour {
  public:
    engine::Handle<engine::VirtualCamera> virtualCamera;

    void Show() override;
    void Hide() override;

    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMLogin, ui::VMBehaviour)
};

}  // namespace banked::game
