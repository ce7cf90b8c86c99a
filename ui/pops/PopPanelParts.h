#pragma once
// Authoring helpers for panels built in code: a binding of a component to a view-model field,
// a child view model bound to a field, and registered controls.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/binding/BindingToggle.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::ui {

// Adds a binding component of type C on `object` and binds it to `field` of `vm`.
template <class C>
C* BindComponent(VMBehaviour& vm, engine::GameObject& object, const std::string& field) {
    C* component = object.AddComponent<C>();
    component->Awake();
    Binding binding;
    binding.Field = field;
    binding.bindingType = BindingType::BindingBehaviour;
    binding.SceneObject = &object;
    binding.bindingBehaviour = component;
    vm.bindings.push_back(binding);
    return component;
}

// Binds the child view model `child` to `field` of `vm`: it takes that value as its data.
inline void BindChildVM(VMBehaviour& vm, VMBehaviour& child, const std::string& field) {
    Binding binding;
    binding.Field = field;
    binding.bindingType = BindingType::VMBehaviour;
    binding.SceneObject = &child.GetGameObject();
    binding.vMBehaviour = &child;
    vm.bindings.push_back(binding);
}

// Registers a button under its object's name, with the click sound.
inline void RegisterButton(VMBehaviour& vm, engine::Button* button) {
    if (button)
        vm.buttonSources.push_back(ButtonSource{button->GetGameObject().Name(), button, true, "", true});
}

// Registers an object under its name.
inline void RegisterObject(VMBehaviour& vm, engine::GameObject& object) {
    vm.sceneObjectSources.push_back(SceneObjectSource{object.Name(), &object});
}

}  // namespace banked::ui
