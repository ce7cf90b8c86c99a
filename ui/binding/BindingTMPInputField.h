#pragma once
// An input field bound to a text or a number: typed characters are checked against the value
// type, changes are written back (with UpdateVMData), and submission raises OnSubmit.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Event.h"
#include "ui/binding/BindingBehaviour.h"

namespace banked::engine {
class InputField;
}

namespace banked::ui {

enum class InputValueType { STRING = 0, FLOAT = 1, INT = 2 };

// Whether `text` reads as a whole number / a decimal number, as the field's value types do
// (surrounding spaces allowed, a sign allowed, nothing else).
std::optional<int> ParseIntText(std::string_view text);
std::optional<float> ParseFloatText(std::string_view text);
// The character validator: `typed` appended to `current` must still parse for INT and FLOAT.
bool AcceptsTyped(InputValueType type, std::string_view current, std::string_view typed);

class BindingTMPInputField : public BindingBehaviour {
  public:
    engine::Handle<engine::InputField> tMP_InputField;
    bool isSubmitClear = false;
    InputValueType valueType = InputValueType::STRING;
    engine::Event<const std::string&> OnSubmit;
    std::optional<std::string> fieldValue;

    void Initialize() override;
    void Clear() override;
    void updateBindingData(VMBehaviour* vm, const Binding& binding, const Value& value) override;
    void Awake() override;
    void OnDestroy() override;

    // The field's text changed (typed or set): refused characters are dropped, then the
    // change is handled.
    void OnFieldEdited(const std::string& text);
    void OnTextChanged(const std::optional<std::string>& text);
    void OnTextSubmitted(const std::string& text);

  private:
    engine::EventToken changeToken_ = 0, submitToken_ = 0;
    std::string shownText_;  // the text as last accepted
};

}  // namespace banked::ui
