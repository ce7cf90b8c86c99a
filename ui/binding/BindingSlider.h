#pragma once
// A slider bound to a number (or to a list of minimum, maximum and value); with UpdateVMData
// the user's drags are written back.
#include "engine/core/Object.h"
#include "engine/core/Event.h"
#include "ui/binding/BindingTMP.h"
#include "ui/binding/BindingBehaviour.h"

namespace banked::engine {
class Slider;
}

namespace banked::ui {

class BindingSlider : public BindingBehaviour {
  public:
    engine::Handle<engine::Slider> slider;
    bool isNormalized = false;
    bool isShowTMP = false;
    engine::Handle<BindingTMP> bindingTMP;
    Value objectValues;

    void Initialize() override;
    void Clear() override;
    void updateBindingData(VMBehaviour* vm, const Binding& binding, const Value& value) override;
    void Awake() override;
    void OnDestroy() override { Clear(); }

    // The user moved the slider to `value`.
    void OnSliderChanged(float value);

  private:
    engine::EventToken listening_ = 0;
};

}  // namespace banked::ui
