/*
 * Builds an editor control and in the same step hooks it to a view model, by appending to its
 * lists. Buttons go into vm.buttonSources under their key; labels and shown-or-hidden objects get
 * a binding component that BindTo records in vm.bindings.
 */
#include "editors/common/EditorBinding.h"

namespace banked::editors::ui {
namespace {

// Adds the component to the object itself, wakes it, then lists it with the field name. Each call
// appends a new entry, so binding the same object twice leaves two.
template <class C>
C* BindTo(banked::ui::VMBehaviour& vm, engine::GameObject& object, const std::string& field) {
    C* component = object.AddComponent<C>();
    component->Awake();
    banked::ui::Binding binding;
    binding.Field = field;
    binding.bindingType = banked::ui::BindingType::BindingBehaviour;
    binding.SceneObject = &object;
    binding.bindingBehaviour = component;
    vm.bindings.push_back(binding);
    return component;
}

}  // namespace

engine::Button* RegisteredButton(banked::ui::VMBehaviour& vm, engine::GameObject& parent,
                                 const std::string& key, const std::string& termKey, const eui::Placement& at,
                                 const std::string& sprite, int fontSize) {
    engine::Button* button = Button(parent, key, termKey, at, sprite, fontSize);
    vm.buttonSources.push_back(banked::ui::ButtonSource{key, button, true, "", true});
    return button;
}

banked::ui::BindingTMP* BoundLabel(banked::ui::VMBehaviour& vm, engine::GameObject& parent,
                                   const std::string& name, const std::string& termKey,
                                   const std::string& field, const eui::Placement& at, int fontSize) {
    engine::Text* text = Label(parent, name, "", at, fontSize);
    // The text is built without a term because the binding supplies what it shows: the field's
    // value set into a format such as "{Editor/Key}".
    auto* label = BindTo<banked::ui::BindingTMP>(vm, text->GetGameObject(), field);
    label->isFormat = true;
    label->formatString = Term(termKey);
    return label;
}

banked::ui::BindingActive* BoundActive(banked::ui::VMBehaviour& vm, engine::GameObject& object,
                                       const std::string& field) {
    return BindTo<banked::ui::BindingActive>(vm, object, field);
}

}  // namespace banked::editors::ui
