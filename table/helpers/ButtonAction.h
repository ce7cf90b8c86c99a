#pragma once
// Press feedback for a button: it shrinks while pressed, bounces on release, and shakes
// sideways when pressed while it cannot be used.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace banked::table {

class ButtonAction : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler {
  public:
    bool isActive = true;
    bool isDown = false;
    bool isEnter = false;
    engine::Vec3 myScale{1, 1, 1};
    engine::Handle<engine::Button> _button;

    void Awake() override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

  private:
    bool Interactable() const { return _button && _button->IsInteractable(); }
};

}  // namespace banked::table
