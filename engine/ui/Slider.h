#pragma once
// A value between min and max set by pressing or dragging along the control. The fill
// rectangle grows from the start edge to the value and the handle sits at it.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace banked::engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Event<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);  // clamped (and rounded for whole numbers); notifies on change
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    // The value a screen point stands for (the pointer's place along the control).
    float ValueAt(Vec2 screen) const;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void Start() override;

  private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    float value_ = 0.0f;
};

}  // namespace banked::engine
