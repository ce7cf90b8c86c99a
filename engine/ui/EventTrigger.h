/*
 * Implements the pointer and drag handler interfaces and forwards each event to a matching
 * std::function, skipping those left empty. The event system chooses receivers by interface, not
 * by callback, so an object with an enabled trigger takes these events even where nothing is set.
 */
#pragma once
// Routes pointer events of its object to callbacks set from code, for controls wired in the
// scene (the power bar's press, drag and release handlers).
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace banked::engine {

// FindHandler stops at the first object that answers, so a trigger on a child keeps presses,
// clicks and drags from its parents. One placed inside a draggable area, for example, takes the
// drag even with onDrag empty.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    using Callback = std::function<void(PointerEventData&)>;
    Callback onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit;
    Callback onInitializePotentialDrag, onBeginDrag, onDrag, onEndDrag;

    void OnPointerDown(PointerEventData& d) override { Call(onPointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Call(onPointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Call(onPointerClick, d); }
    void OnPointerEnter(PointerEventData& d) override { Call(onPointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Call(onPointerExit, d); }
    void OnInitializePotentialDrag(PointerEventData& d) override { Call(onInitializePotentialDrag, d); }
    void OnBeginDrag(PointerEventData& d) override { Call(onBeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Call(onDrag, d); }
    void OnEndDrag(PointerEventData& d) override { Call(onEndDrag, d); }

  private:
    // Calling an empty std::function throws, so unset callbacks are tested for here.
    static void Call(const Callback& callback, PointerEventData& data) {
        if (callback) callback(data);
    }
};

}  // namespace banked::engine
