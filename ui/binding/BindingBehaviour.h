#pragma once
// The base of every binding component: a control's end of a binding. A view model hands it
// values through updateBindingData; a two-way component writes the user's changes back by
// field name, guarding against the echo of its own write.
#include <optional>

#include "engine/scene/Component.h"
#include "ui/reflect/Value.h"
#include "ui/binding/Binding.h"

namespace banked::ui {

class BindingBehaviour : public engine::Component {
  public:
    bool UpdateSceneObject = true;  // apply incoming values to the control
    bool UpdateVMData = false;      // write the user's changes back into the view model
    bool isInit = false;
    engine::Handle<VMBehaviour> vm;
    std::optional<Binding> binding;

    virtual void Initialize() { isInit = true; }
    virtual void Clear() {}
    virtual void updateBindingData(VMBehaviour* vm, const Binding& binding, const Value& value) = 0;

  protected:
    // Remembers where to write back.
    void Remember(VMBehaviour* fromVm, const Binding& from);
    // The echo guard: with UpdateSceneObject off, writes `value` into the remembered view
    // model's field (when known) and runs `raise` (the component's own event), then restores
    // UpdateSceneObject. Returns whether the view model took the value.
    bool WriteBack(const Value& value, const std::function<void()>& raise = nullptr);
};

}  // namespace banked::ui
