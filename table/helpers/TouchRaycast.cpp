/*
 * Follows one pointer from press to release and passes its events to the receiver it pressed. Each
 * phase handler casts a fresh ray and stops there when Cast fails. Down stores the pressed object
 * in downTrans; Drag and Up look its receiver up again through EligibleReceiver, so one disabled
 * in mid-gesture gets no further events.
 */
#include "table/helpers/TouchRaycast.h"

#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

namespace banked::table {

using engine::PointerPhase;

void TouchRaycast::Start() {
    if (!mainCamera) mainCamera = engine::Camera::Main();
}

void TouchRaycast::OnEnable() {
    listener_ =
        GetScene().GetInput().AddPointerListener([this](const engine::PointerEvent& e) { OnPointer(e); });
}

void TouchRaycast::OnDisable() {
    GetScene().GetInput().RemoveListener(listener_);
    listener_ = 0;
}

void TouchRaycast::OnPointer(const engine::PointerEvent& event) {
    // One finger at a time: the first one pressed owns the gesture until it lifts.
    if (event.phase == PointerPhase::Down) {
        // A second finger's press is dropped here, and its later events fail the id test below.
        if (pointerId_ >= 0) return;
        pointerId_ = event.id;
    } else if (event.id != pointerId_) {
        return;
    }
    touchPosition = {event.position.x, event.position.y, 0};
    switch (event.phase) {
        case PointerPhase::Down:
            Down();
            break;
        case PointerPhase::Move:
            Drag();
            break;
        case PointerPhase::Up:
            Up();
            [[fallthrough]];
        case PointerPhase::Cancel:
            // Up comes here too, but only after its events are sent; until then any other press is
            // refused.
            pointerId_ = -1;
            break;
    }
}

bool TouchRaycast::Cast() {
    currentRaycastHit = {};
    raycastHits.clear();
    if (!mainCamera) mainCamera = engine::Camera::Main();
    if (!mainCamera) return false;
    auto* events = engine::EventSystem::Current();
    if (events && events->RaycastTop({touchPosition.x, touchPosition.y})) return false;
    raycastHits = engine::physics::RaycastAll(
        mainCamera->ScreenPointToRay({touchPosition.x, touchPosition.y}), mainCamera->farClipPlane);
    // An empty hit list still counts as a cast: the ray was sent but met nothing.
    return true;
}

TouchRayReceiver* TouchRaycast::EligibleReceiver(engine::GameObject* object) const {
    if (!object || !object->ActiveInHierarchy()) return nullptr;
    auto* r = object->GetComponent<TouchRayReceiver>();
    return (r && r->IsActiveAndEnabled() && r->IsEligible()) ? r : nullptr;
}

void TouchRaycast::Down() {
    downTrans = nullptr;
    if (!Cast()) return;
    for (const auto& hit : raycastHits) {
        if (auto* r = EligibleReceiver(hit.gameObject)) {
            currentRaycastHit = hit;
            downTrans = hit.gameObject;
            isDragging = false;
            r->onDown.Invoke(hit);
            return;
        }
    }
}

void TouchRaycast::Drag() {
    moveTrans = nullptr;
    if (!Cast()) return;
    auto* r = EligibleReceiver(downTrans.Get());
    if (!r || raycastHits.empty()) return;
    currentRaycastHit = raycastHits.front();
    moveTrans = currentRaycastHit.gameObject;
    // There is no minimum distance: one Move with an eligible receiver and a hit makes this a
    // drag, and the release is then no click.
    if (!isDragging) {
        isDragging = true;
        r->onBeginDrag.Invoke(currentRaycastHit);
    }
    r->onDragging.Invoke(currentRaycastHit);
}

void TouchRaycast::Up() {
    upTrans = nullptr;
    if (!Cast()) return;
    for (const auto& hit : raycastHits) {
        if (EligibleReceiver(hit.gameObject)) {
            currentRaycastHit = hit;
            upTrans = hit.gameObject;
            break;
        }
    }
    if (!isDragging && downTrans.Get() && downTrans.Get() == upTrans.Get()) {
        if (auto* r = EligibleReceiver(upTrans.Get())) r->onClick.Invoke(currentRaycastHit);
    }
    // Looked up afresh because an onClick handler may have disabled the receiver. If the release
    // met no eligible object, Cast has left currentRaycastHit blank, and onEndDrag and onUp carry
    // that blank hit.
    if (auto* r = EligibleReceiver(downTrans.Get())) {
        if (isDragging) {
            isDragging = false;
            r->onEndDrag.Invoke(currentRaycastHit);
        }
        r->onUp.Invoke(currentRaycastHit);
    }
    isDragging = false;
}

}  // namespace banked::table
