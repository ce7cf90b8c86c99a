#pragma once
// A fill image as a bar or a ring: a float is the fill amount; a pair (maximum, current)
// fills current / maximum. It can show the number in a BindingTMP and place a marker at the
// end of a radial fill.
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "ui/binding/BindingTMP.h"
#include "ui/binding/BindingBehaviour.h"

namespace banked::engine {
class Image;
}

namespace banked::ui {

// What a bar shows for a value; nothing for a value that is no bar value.
struct BarReading {
    float fill = 0;     // current / maximum (0 when the maximum is not above 0)
    float current = 0;  // the value itself, for a plain float
};
std::optional<BarReading> ReadBar(const Value& value);

// The marker's local position at the end of a 360-degree radial fill.
struct DotPlacement {
    float x = 0, y = 0;
};
DotPlacement PlaceDot(float fill, bool clockwise, float radius);

class BindingImageBar : public BindingBehaviour {
  public:
    engine::Handle<engine::Image> image;
    bool isShowTMP = false;
    engine::Handle<BindingTMP> bindingTMP;
    bool isTMPInt = false;
    bool isTMPValue = false;
    bool isDotMask = false;
    engine::Handle<engine::GameObject> dotMask;
    float dotR = 0;
    Value objectValues;

    void Initialize() override;
    void updateBindingData(VMBehaviour* vm, const Binding& binding, const Value& value) override;
    void Awake() override;

  private:
    void PlaceDotMask();
};

}  // namespace banked::ui
