/*
 * Ties a slider widget to a view-model number in both directions. Awake finds the widget,
 * Initialize sets its range and attaches the drag listener, and Clear detaches it. Incoming values
 * are set without notification, so they do not come back through OnSliderChanged as if the user
 * had dragged. Both directions can also show the number in the BindingTMP label.
 */
#include "ui/binding/BindingSlider.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"

namespace banked::ui {

void BindingSlider::Awake() {
    if (!slider) slider = engine::Handle<engine::Slider>(GetGameObject().GetComponent<engine::Slider>());
}

void BindingSlider::Initialize() {
    BindingBehaviour::Initialize();
    // Dropping any earlier listener first means a repeated Initialize still leaves one, so a drag
    // is written back once.
    Clear();
    engine::Slider* target = slider.Get();
    if (!target) return;
    if (isNormalized) {
        target->minValue = 0.0f;
        target->maxValue = 1.0f;
        target->wholeNumbers = false;
    }
    if (UpdateVMData) listening_ = target->onValueChanged.Add(this, [this](float v) { OnSliderChanged(v); });
    target->interactable = UpdateVMData;
}

void BindingSlider::Clear() {
    if (engine::Slider* target = slider.Get(); target && listening_)
        target->onValueChanged.Remove(listening_);
    listening_ = 0;
}

void BindingSlider::updateBindingData(VMBehaviour* from, const Binding& b, const Value& value) {
    Remember(from, b);
    if (!UpdateSceneObject) return;
    objectValues = value;
    engine::Slider* target = slider.Get();
    if (std::optional<double> number = value.ToNumber()) {
        if (target) target->SetValueWithoutNotify(static_cast<float>(*number));
    } else if (const Value::List* list = value.AsList(); list && list->size() >= 3) {
        // The list order is minimum, maximum, value: {0, 200, 50} gives a range of 0 to 200 with
        // the handle at 50. If one element is not a number, the slider stays as it was.
        std::optional<double> lo = (*list)[0].ToNumber(), hi = (*list)[1].ToNumber(),
                              v = (*list)[2].ToNumber();
        if (target && lo && hi && v) {
            target->minValue = static_cast<float>(*lo);
            target->maxValue = static_cast<float>(*hi);
            target->SetValueWithoutNotify(static_cast<float>(*v));
        }
    }
    if (isShowTMP) {
        if (BindingTMP* label = bindingTMP.Get()) label->Show(value);
    }
}

void BindingSlider::OnSliderChanged(float value) {
    engine::Slider* target = slider.Get();
    const bool whole = target && target->wholeNumbers;
    // A whole-number slider writes an integer with the fraction cut off (3.7 becomes 3); otherwise
    // the value goes back as a double.
    WriteBack(whole ? Value(static_cast<long long>(std::trunc(value))) : Value(static_cast<double>(value)));
    if (isShowTMP) {
        if (BindingTMP* label = bindingTMP.Get()) label->Show(Value(static_cast<double>(value)));
    }
}

}  // namespace banked::ui
