#pragma once
// Shows or hides its own scene object by a bool: BindingActive always; BindingSceneObject
// only while UpdateSceneObject is on (it remembers the value either way).
#include "ui/binding/BindingBehaviour.h"

namespace banked::ui {

class BindingActive : public BindingBehaviour {
  public:
    bool reverse = false;
    bool isActive = false;

    void updateBindingData(VMBehaviour* vm, const Binding& binding, const Value& value) override;
};

class BindingSceneObject : public BindingBehaviour {
  public:
    bool reverse = false;
    bool isActive = false;

    void updateBindingData(VMBehaviour* vm, const Binding& binding, const Value& value) override;
};

}  // namespace banked::ui
