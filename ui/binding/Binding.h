#pragma once
// One entry of a view model's binding list: the name of a field and the target that shows
// it, either a child view model (which takes the value as its data context) or a binding
// component.
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace banked::ui {

class VMBehaviour;
class BindingBehaviour;

enum class BindingType { VMBehaviour = 0, BindingBehaviour = 1 };

struct Binding {
    std::string Field;
    BindingType bindingType = BindingType::BindingBehaviour;
    engine::Handle<engine::GameObject> SceneObject;     // carries the target
    engine::Handle<VMBehaviour> vMBehaviour;            // target of kind VMBehaviour
    engine::Handle<BindingBehaviour> bindingBehaviour;  // target of kind BindingBehaviour
};

}  // namespace banked::ui
