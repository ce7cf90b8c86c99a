/*
 * Tracks two facts, whether the pointer is down and whether it is inside, and shows the pressed
 * scale only while both hold and the button is interactable. Every scale is computed from the one
 * stored in Awake, so repeated or interrupted presses cannot make the size drift.
 */
#include "table/helpers/ButtonAction.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace banked::table {

using namespace banked::engine;

void ButtonAction::Awake() {
    myScale = GetTransform().LocalScale();
    if (!_button) _button = GetGameObject().GetComponent<Button>();
}

void ButtonAction::OnPointerEnter(PointerEventData&) {
    if (!isActive) return;
    isEnter = true;
    // A press that slid off and came back shrinks the button again.
    if (isDown && Interactable()) DOScale(GetTransform(), myScale * 0.95f, 0.1f);
}

void ButtonAction::OnPointerExit(PointerEventData&) {
    if (!isActive || !isEnter) return;
    isEnter = false;
    if (isDown && Interactable()) {
        // A shrink still running would overwrite the restored scale, so it is killed first.
        KillTweens(GetTransform());
        GetTransform().SetLocalScale(myScale);
    }
}

void ButtonAction::OnPointerDown(PointerEventData&) {
    if (!isActive) return;
    isDown = true;
    if (!isEnter) return;
    if (Interactable()) {
        DOScale(GetTransform(), myScale * 0.95f, 0.1f);
        return;
    }
    // A press on a button that cannot be used: a short sideways shake, and no other
    // feedback until it has settled.
    isActive = false;
    // The shake may outlast this component, so the callback holds a handle and checks it.
    Handle<ButtonAction> self(this);
    DOShakePosition(GetTransform(), 0.3f, {10, 0, 0}, ShakeOptions{10, 90.0f, false, true})
        ->OnComplete([self] {
            if (self) self->isActive = true;
        });
}

void ButtonAction::OnPointerUp(PointerEventData&) {
    if (!isActive || !isDown) return;
    // Cleared before the inside test, so a release outside also ends the press, just without a
    // bounce.
    isDown = false;
    if (!isEnter || !Interactable()) return;
    auto bounce = NewSequence();
    bounce->Append(DOScale(GetTransform(), myScale * 1.1f, 0.016f))
        .Append(DOScale(GetTransform(), myScale, 0.1f));
    bounce->SetTarget(&GetGameObject());
}

}  // namespace banked::table
