#pragma once
// The base of every control: interactable or not, and how it looks (a tint on its target
// graphic for normal, highlighted, pressed and disabled).
#include "engine/core/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/scene/Component.h"

namespace banked::engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    Handle<Graphic> targetGraphic;  // empties itself if the graphic is destroyed first
    Color normalColor = Color::White();
    Color highlightedColor{245, 245, 245, 255};
    Color pressedColor{200, 200, 200, 255};
    Color disabledColor{160, 160, 160, 200};

    bool interactable = true;
    // Interactable itself and under canvas groups that allow it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void LateUpdate(float dt) override;
    void OnDisable() override;

  protected:
    void ApplyTint();

  private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace banked::engine
