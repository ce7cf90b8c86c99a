/*
 * Turns a key into a click by searching the registered button sources.
 */
#include "app/menu/MenuPop.h"

#include "engine/ui/Button.h"

namespace banked::game {

bool PressRegisteredButton(ui::VMBehaviour& vm, const std::string& key) {
    if (key.empty()) return false;
    for (const ui::ButtonSource& source : vm.buttonSources) {
        if (source.key != key) continue;
        engine::Button* button = source.button.Get();
        // The first entry with the key decides: a blocked one ends the search, even with a
        // duplicate behind it.
        if (!button || !button->GetGameObject().ActiveInHierarchy() || !button->interactable) return false;
        button->onClick.Invoke();
        return true;
    }
    return false;
}

}  // namespace banked::game
