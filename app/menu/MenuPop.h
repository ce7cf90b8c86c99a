#pragma once
// MenuPop: the base of the main screen's pops. Each names its primary button (what Return
// presses) and its close control (what Escape presses), so desktop keys act on whichever pop
// is on top exactly as a click on that control would.
#include <string>

#include "ui/vm/VMBehaviour.h"

namespace banked::game {

class MenuPop : public ui::VMBehaviour {
  public:
    // Keys of registered buttons; empty when the pop has none of that kind.
    virtual std::string PrimaryButton() const { return {}; }
    virtual std::string CloseButton() const { return "Button_Close"; }

    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }
};

// Clicks the view model's button registered under `key`, as the pointer would (only an
// active, interactable one). False when there is no such button to press.
bool PressRegisteredButton(ui::VMBehaviour& vm, const std::string& key);

}  // namespace banked::game
