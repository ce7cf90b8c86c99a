#pragma once
// A toggle bound to a bool; with UpdateVMData the user's clicks are written back once.
#include "engine/core/Object.h"
#include "engine/core/Event.h"
#include "ui/binding/BindingBehaviour.h"

namespace banked::engine {
class Toggle;
}

namespace banked::ui {

class BindingToggle : public BindingBehaviour {
  public:
    engine::Handle<engine::Toggle> toggle;
    engine::Event<bool> valueChangedEvent;
    bool isOn = false;

    void Initialize() override;
    void Clear() override;
    void updateBindingData(VMBehaviour* vm, const Binding& binding, const Value& value) override;
    void Awake() override;
    void OnDestroy() override { Clear(); }

    // The user switched the toggle to `on`.
    void OnToggleChanged(bool on);

  private:
    engine::EventToken listening_ = 0;
};

}  // namespace banked::ui
