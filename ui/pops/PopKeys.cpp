/*
 * Keeps one list, shared by all pops, of the enabled ones in the order they were enabled, and lets
 * the last answer the keyboard. OnEnable and OnDisable maintain the list; Update passes the
 * frame's keys to Dispatch, which picks the button, and Press clicks it.
 */
#include "ui/pops/PopKeys.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace banked::ui {

std::vector<PopKeys*>& PopKeys::Shown() {
    static std::vector<PopKeys*> shown;
    return shown;
}

PopKeys* PopKeys::Topmost() { return Shown().empty() ? nullptr : Shown().back(); }

void PopKeys::OnEnable() {
    auto& shown = Shown();
    // Removing first keeps a pop from being listed twice and moves a re-enabled one to the top.
    shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
    shown.push_back(this);
}

void PopKeys::OnDisable() {
    auto& shown = Shown();
    shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
}

bool PopKeys::Press(engine::Button* button) {
    if (!button || !button->interactable || !button->IsActiveAndEnabled()) return false;
    button->onClick.Invoke();
    return true;
}

bool PopKeys::Dispatch(const engine::KeyEvent& key) {
    PopKeys* top = Topmost();
    // Releases and auto-repeats are ignored, so holding Return does not go on to answer the next
    // pop.
    if (!top || !key.down || key.repeat) return false;
    if (key.key == SDLK_RETURN || key.key == SDLK_KP_ENTER) return Press(top->primary.Get());
    if (key.key == SDLK_ESCAPE) return Press(top->cancel.Get());
    return false;
}

void PopKeys::Update(float) {
    // Every pop sees the frame's keys; only the topmost one acts, once per key.
    if (Topmost() != this) return;
    // The loop walks a copy, so nothing a click handler does to the input's own list can disturb
    // it.
    const std::vector<engine::KeyEvent> keys = GetScene().GetInput().KeyEvents();
    for (const engine::KeyEvent& key : keys)
        if (Dispatch(key)) break;  // the press may have closed this pop
}

}  // namespace banked::ui
