/*
 * Converts between a value, its 0..1 share of the range and a place on screen. Presses and drags
 * go through ValueAt to SetValue, and Set is where the value is stored, the visuals are moved and
 * listeners are told. The fill and handle are positioned purely by their anchors.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace banked::engine {

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    // NaN would pass through the clamp and differ from everything, itself included, so each call
    // would count as a change.
    if (std::isnan(value)) return;
    // std::clamp needs its bounds in order, while minValue may be the larger for a reversed range.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers) value = std::round(value);
    const bool changed = value != value_;
    value_ = value;
    // Runs before the event, so a listener finds the fill and handle already at the new value.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // The limits are public and can move after the value was set, hence the clamp. Reversed ranges
    // work too: from 10 to 0, a value of 2.5 gives 0.75.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

float Slider::ValueAt(Vec2 screen) const {
    const auto* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect) return value_;
    const Rect r = rect->ScreenRect();
    float t = 0.0f;
    switch (direction) {
        case Direction::LeftToRight:
            t = r.w > 0 ? (screen.x - r.x) / r.w : 0;
            break;
        case Direction::RightToLeft:
            t = r.w > 0 ? 1 - (screen.x - r.x) / r.w : 0;
            break;
        case Direction::BottomToTop:
            // Screen y grows downwards, so the share from the bottom is the inverted one.
            t = r.h > 0 ? 1 - (screen.y - r.y) / r.h : 0;
            break;
        case Direction::TopToBottom:
            t = r.h > 0 ? (screen.y - r.y) / r.h : 0;
            break;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    // A touch at x 150 on a control from 100 to 300 gives t 0.25, which is 2.5 in a range of 0 to
    // 10, or 3 with whole numbers.
    float v = minValue + (maxValue - minValue) * t;
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetValue(ValueAt(data.position));
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetValue(ValueAt(data.position));
}

// Without the threshold the handle follows the pointer from the first small movement.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (fillRect) {
        // The fill spans from the start edge to the value.
        Vec2 min{0, 0}, max{1, 1};
        if (horizontal) {
            if (reversed)
                min.x = 1 - t;
            else
                max.x = t;
        } else {
            if (reversed)
                min.y = 1 - t;
            else
                max.y = t;
        }
        fillRect->SetAnchors(min, max);
    }
    if (handleRect) {
        Vec2 min{0, 0}, max{1, 1};
        // For RightToLeft at t 0.25 the fill covers 0.75 to 1 and the handle sits at 0.75, the
        // fill's moving edge. Across the slider it keeps the full 0 to 1 span.
        const float at = reversed ? 1 - t : t;
        if (horizontal) {
            min.x = max.x = at;
        } else {
            min.y = max.y = at;
        }
        handleRect->SetAnchors(min, max);
    }
}

}  // namespace banked::engine
