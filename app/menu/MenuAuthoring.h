#pragma once
// Small authoring steps for the game's screens built in code: a control bound to a view
// model's field, a label whose text is a localized format, a button registered under its key,
// and the frame every pop shares (a dimmed backdrop, a panel with its title and close cross).
#include <string>

#include "engine/ui/UiBuilder.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::game::authoring {

namespace eui = engine::ui;

inline const engine::Color kInk{40, 52, 70, 255};
inline const engine::Color kLight{236, 242, 250, 255};

// Adds a binding component to `object` and a binding of `field` on the view model to it.
template <class C>
C* BindTo(ui::VMBehaviour& vm, engine::GameObject& object, const std::string& field) {
    C* component = object.AddComponent<C>();
    ui::Binding binding;
    binding.Field = field;
    binding.bindingType = ui::BindingType::BindingBehaviour;
    binding.SceneObject = engine::Handle<engine::GameObject>(&object);
    binding.bindingBehaviour = engine::Handle<ui::BindingBehaviour>(component);
    vm.bindings.push_back(binding);
    return component;
}

// A label showing its text (terms in braces translated); bound to `field` as its format's
// arguments when `field` is given.
engine::Text* Label(ui::VMBehaviour* vm, engine::GameObject& parent, const std::string& name,
                    const std::string& text, const std::string& field, const eui::Placement& at, int size,
                    engine::Color color, bool bold = false,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// A button with a translated label, registered on the view model under its name.
engine::Button* Button(ui::VMBehaviour& vm, engine::GameObject& parent, const std::string& key,
                       const std::string& label, const eui::Placement& at,
                       const std::string& sprite = "button_green");

// Registers `object` on the view model under its own name.
void Register(ui::VMBehaviour& vm, engine::GameObject& object);

// A pop's frame under `parent`: a full-screen dimmed backdrop named `name` (the pop's own
// object, returned) holding a panel of `size` with a header showing `titleTerm` and a close
// cross registered as "Button_Close". `panel` receives the panel's object for the content.
engine::GameObject& PopFrame(engine::GameObject& parent, const std::string& name,
                             const std::string& titleTerm, engine::Vec2 size, engine::GameObject*& panel);

// Gives the pop's view model its close cross (built by PopFrame before the view model existed).
void RegisterCloseCross(ui::VMBehaviour& vm, engine::GameObject& pop);

}  // namespace banked::game::authoring
