#pragma once
// Wiring an editor panel's controls into its view model: buttons registered by key, labels
// bound to a field through a term's format.
#include <string>

#include "editors/common/EditorUi.h"
#include "ui/binding/BindingActive.h"
#include "ui/binding/BindingTMP.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::editors::ui {

// A button under `parent`, registered with the view model as `key` (its name too).
engine::Button* RegisteredButton(banked::ui::VMBehaviour& vm, engine::GameObject& parent,
                                 const std::string& key, const std::string& termKey, const eui::Placement& at,
                                 const std::string& sprite = "button_blue", int fontSize = 22);

// A label showing `field` of the view model through the format of "Editor/<termKey>".
banked::ui::BindingTMP* BoundLabel(banked::ui::VMBehaviour& vm, engine::GameObject& parent,
                                   const std::string& name, const std::string& termKey,
                                   const std::string& field, const eui::Placement& at, int fontSize = 22);

// `object` shown while `field` of the view model is true.
banked::ui::BindingActive* BoundActive(banked::ui::VMBehaviour& vm, engine::GameObject& object,
                                       const std::string& field);

}  // namespace banked::editors::ui
