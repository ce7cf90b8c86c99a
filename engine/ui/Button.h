#pragma once
// A push button: onClick fires on a click (press and release on it without dragging away)
// while it is interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace banked::engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace banked::engine
