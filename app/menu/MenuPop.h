#pragma once
// MenuPop: the base of the main screen's pops (desktop keys reach them through the shared
// PopKeys component each carries: Return its primary button, Escape its close cross).
#include <string>

#include "ui/binding/VMBehaviour.h"

namespace banked::game {

class MenuPop : public ui::VMBehaviour {
  public:
    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }
};

// Clicks the view model's button registered under `key`, as the pointer would (only an
// active, interactable one). False when there is no such button to press.
bool PressRegisteredButton(ui::VMBehaviour& vm, const std::string& key);

}  // namespace banked::game
