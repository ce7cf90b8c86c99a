/*
 * Records pointer presses and hovering in two flags and turns them, together with the interactable
 * state, into the tint of the target graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace banked::engine {

bool Selectable::IsInteractable() const {
    return interactable && ResolveGroups(GetGameObject()).interactable;
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = true;
    ApplyTint();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}
// Repeated each frame because interactable, the colours and the canvas groups can change without a
// call to this class.
void Selectable::LateUpdate(float) { ApplyTint(); }

void Selectable::OnDisable() {
    // Cleared so that a control disabled while held does not come back looking pressed.
    pressed_ = hovered_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (!targetGraphic) return;
    // The order is the priority: disabled hides pressed, and pressed hides hovered.
    if (!IsInteractable()) {
        targetGraphic->tint = disabledColor;
    } else if (pressed_) {
        targetGraphic->tint = pressedColor;
    } else if (hovered_) {
        targetGraphic->tint = highlightedColor;
    } else {
        targetGraphic->tint = normalColor;
    }
}

}  // namespace banked::engine
