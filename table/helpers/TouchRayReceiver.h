#pragma once
// Marks a collider's object as touchable by the table's ray casts and carries the six touch
// events. A receiver takes touches only while it is eligible: raycastTarget and interactable
// set and not disabled (the tutorials disable every receiver but one).
#include <vector>

#include "engine/camera/Collider.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace banked::table {

class TouchRayReceiver : public engine::Component {
  public:
    static std::vector<TouchRayReceiver*> touchRayReceivers;  // every enabled receiver
    static bool isAlreadyDisabled;

    bool raycastTarget = true;
    bool interactable = true;
    bool isDisabled = false;

    engine::Event<const engine::RaycastHit&> onDown;
    engine::Event<const engine::RaycastHit&> onUp;
    engine::Event<const engine::RaycastHit&> onBeginDrag;
    engine::Event<const engine::RaycastHit&> onEndDrag;
    engine::Event<const engine::RaycastHit&> onDragging;
    engine::Event<const engine::RaycastHit&> onClick;

    bool IsEligible() const { return raycastTarget && interactable && !isDisabled; }
    void SetEnabled(bool enabled) { interactable = enabled; }
    void SetDisabled(bool disabled) { isDisabled = disabled; }
    static void SetAllDisabled(bool disabled);
    // Every receiver gets `disabled` except `ignore`, which gets the opposite.
    static void SetAllDisabled(bool disabled, TouchRayReceiver* ignore);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace banked::table
