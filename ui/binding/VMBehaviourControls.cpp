// The view model's registries of controls: which event of which control a key designates.
#include "engine/ui/Button.h"
#include "ui/binding/BindingDropDown.h"
#include "ui/binding/BindingTMPInputField.h"
#include "ui/binding/BindingToggle.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::ui {
namespace {

// The first entry with the key wins; the pointer holds only until the list changes.
template <typename Source>
const Source* FirstWithKey(const std::vector<Source>& sources, std::string_view key) {
    for (const Source& s : sources)
        if (s.key == key) return &s;
    return nullptr;
}

}  // namespace

// Null covers two cases, a key that was never registered and a button whose handle no longer
// resolves, so callers test a single pointer. The event belongs to the button, not to the view
// model, which is why a const method can hand it out for changes.
engine::Event<>* VMBehaviour::ButtonClickEvent(std::string_view key) const {
    const ButtonSource* source = FirstWithKey(buttonSources, key);
    engine::Button* button = source ? source->button.Get() : nullptr;
    return button ? &button->onClick : nullptr;
}

engine::Event<bool>* VMBehaviour::ToggleChangedEvent(std::string_view key) const {
    const ToggleSource* source = FirstWithKey(bindingToggleSources, key);
    BindingToggle* toggle = source ? source->toggle.Get() : nullptr;
    return toggle ? &toggle->valueChangedEvent : nullptr;
}

engine::Event<const Value&>* VMBehaviour::DropDownChangedEvent(std::string_view key) const {
    const DropDownSource* source = FirstWithKey(bindingDropDownSources, key);
    BindingDropDown* dropDown = source ? source->dropDown.Get() : nullptr;
    return dropDown ? &dropDown->valueChangedEvent : nullptr;
}

// Input fields are wired to OnSubmit, whereas toggles and dropdowns offer their valueChangedEvent.
engine::Event<const std::string&>* VMBehaviour::InputSubmitEvent(std::string_view key) const {
    const InputFieldSource* source = FirstWithKey(bindingInputFieldSources, key);
    BindingTMPInputField* field = source ? source->inputField.Get() : nullptr;
    return field ? &field->OnSubmit : nullptr;
}

// Options reach only a dropdown whose type is FreeSetOptions; for another type, an unknown key or
// a lost control the call does nothing.
void VMBehaviour::SetDropDownOptions(std::string_view dropDownKey, const Value::List& options) {
    const DropDownSource* source = FirstWithKey(bindingDropDownSources, dropDownKey);
    BindingDropDown* dropDown = source ? source->dropDown.Get() : nullptr;
    if (dropDown && dropDown->dropDownOptionsType == DropDownOptionsType::FreeSetOptions)
        dropDown->SetOptions(options);
}

}  // namespace banked::ui
