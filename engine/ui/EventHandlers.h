#pragma once
// What an interface element answers to. A component implements the handlers it needs; the
// event system sends each event to the first object, from the one under the pointer up
// through its parents, that has a component answering it.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace banked::engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;  // design pixels, y down
    Vec2 delta;     // since the previous event of this pointer
    Vec2 pressPosition;
    Handle<GameObject> pointerCurrentRaycast;  // topmost raycast target under the pointer
    Handle<GameObject> pointerEnter;           // what the pointer is over
    Handle<GameObject> pointerPress;           // what took the press
    Handle<GameObject> rawPointerPress;        // what was hit at the press
    Handle<GameObject> pointerDrag;            // what receives drags
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// Keyboard and typed text, sent to the selected element.
struct IKeyHandler {
    virtual ~IKeyHandler() = default;
    virtual void OnKey(int32_t key) = 0;
};
struct ITextInputHandler {
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& text) = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// The object from `start` upwards whose active, enabled components answer H, or nullptr.
template <class H>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* o = start; o;
         o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetGameObject() : nullptr) {
        for (const auto& c : o->Components()) {
            if (!c->IsDestroyRequested() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
        }
    }
    return nullptr;
}

// Calls `call` on every answering component of `object` (not its parents).
template <class H, class F>
bool ExecuteOn(GameObject* object, F&& call) {
    if (!object) return false;
    bool any = false;
    std::vector<H*> handlers;
    for (const auto& c : object->Components()) {
        if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
    }
    for (H* h : handlers) {
        call(*h);
        any = true;
    }
    return any;
}

}  // namespace banked::engine
