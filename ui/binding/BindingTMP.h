#pragma once
// Shows a value in a label: plainly (a text through the localization layer, so its terms
// are translated; any other value by its text form), or through a format whose arguments
// are the value's elements ("{0}/{1}" for a list of two).
#include <string>

#include "engine/core/Object.h"
#include "ui/binding/BindingBehaviour.h"

namespace banked::engine {
class Graphic;
}

namespace banked::ui {

class BindingTMP : public BindingBehaviour {
  public:
    engine::Handle<engine::Graphic> screenLabel;  // a rich-text label (engine::RichText)
    engine::Handle<engine::Graphic> worldLabel;   // a plain label (engine::Text)
    bool isFormat = false;
    std::string formatString;  // empty: taken once from the label's authored text
    Value::List formatStrs;    // the arguments last shown

    void updateBindingData(VMBehaviour* vm, const Binding& binding, const Value& value) override;
    // The same, without a view model (a bar or slider showing its number here).
    void Show(const Value& value);

    void Awake() override;
};

}  // namespace banked::ui
