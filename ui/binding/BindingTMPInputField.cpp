/*
 * Connects an input field with a view-model text or number. An edit arrives in OnFieldEdited,
 * which filters appended characters against shownText_, and then goes through OnTextChanged, where
 * it is parsed and written back. Values from the view model take the opposite way through
 * updateBindingData. Both ways keep shownText_ equal to the accepted text, because the next edit
 * is compared with it.
 */
#include "ui/binding/BindingTMPInputField.h"

#include <charconv>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"

namespace banked::ui {
namespace {

std::string_view Trim(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// One UTF-8 character at a time, so a refused character is dropped whole.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < text.size();) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are taken along with the
        // lead byte. A two-byte "é" comes out as one piece, not two.
        std::size_t len = 1;
        while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace

std::optional<int> ParseIntText(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so one is removed here. A second one, as in
    // "++5", is refused below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must end exactly at the end of the text: "12a" stops after 12 and is refused. A
    // number too large for int reports an error code and is refused as well.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloatText(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // Digits, one point, an exponent and signs only: no "inf" or "nan" from a typed word.
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return std::nullopt;
    }
    float value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // As with integers, leftover characters or an out-of-range number give no value.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool AcceptsTyped(InputValueType type, std::string_view current, std::string_view typed) {
    // The check is on the whole text that would result, not on the typed part alone: for INT, "12"
    // followed by "a" is refused because "12a" does not parse, while "3" gives "123".
    const std::string next = std::string(current) + std::string(typed);
    switch (type) {
        case InputValueType::INT:
            return ParseIntText(next).has_value();
        case InputValueType::FLOAT:
            return ParseFloatText(next).has_value();
        case InputValueType::STRING:
            return true;
    }
    return true;
}

void BindingTMPInputField::Awake() {
    if (!tMP_InputField) {
        tMP_InputField =
            engine::Handle<engine::InputField>(GetGameObject().GetComponent<engine::InputField>());
    }
}

void BindingTMPInputField::Initialize() {
    BindingBehaviour::Initialize();
    // Removes the listeners of an earlier Initialize, so that an edit or a submission is not
    // handled twice.
    Clear();
    engine::InputField* field = tMP_InputField.Get();
    if (!field) return;
    // The text already in the field is the starting point; only what is appended to it gets
    // checked.
    shownText_ = field->GetText();
    // One listener checks typed characters first, then (with UpdateVMData) writes back.
    changeToken_ = field->onValueChanged.Add(this, [this](const std::string& text) { OnFieldEdited(text); });
    submitToken_ = field->onEndEdit.Add(this, [this](const std::string& text) { OnTextSubmitted(text); });
}

void BindingTMPInputField::Clear() {
    if (engine::InputField* field = tMP_InputField.Get()) {
        if (changeToken_) field->onValueChanged.Remove(changeToken_);
        if (submitToken_) field->onEndEdit.Remove(submitToken_);
    }
    // Zero means no listener, so calling Clear again does nothing.
    changeToken_ = submitToken_ = 0;
}

void BindingTMPInputField::OnDestroy() { Clear(); }

void BindingTMPInputField::OnFieldEdited(const std::string& text) {
    std::string accepted = text;
    // Only text added at the end is filtered. With "12" shown and "12a3" arriving as INT, the "a"
    // is refused and the "3" accepted, so the field becomes "123". A deletion or an edit in the
    // middle skips this filter and is taken as it stands.
    if (text.size() > shownText_.size() && text.starts_with(shownText_)) {
        // Typed characters are checked one by one; a refused one is replaced by nothing.
        accepted = shownText_;
        for (std::string_view c : Characters(std::string_view(text).substr(shownText_.size())))
            if (AcceptsTyped(valueType, accepted, c)) accepted += c;
        if (accepted != text) {
            // Setting the text without notification keeps this correction from calling
            // OnFieldEdited again.
            if (engine::InputField* field = tMP_InputField.Get()) field->SetTextWithoutNotify(accepted);
        }
        if (accepted == shownText_) return;  // nothing was typed after all
    }
    shownText_ = accepted;
    if (UpdateVMData) OnTextChanged(accepted);
}

// No text stands for a cleared field. STRING then writes an empty Value, while INT and FLOAT write
// nothing, just as they do for text that does not parse, so the view model keeps its last number.
void BindingTMPInputField::OnTextChanged(const std::optional<std::string>& text) {
    if (!vm || !binding) return;
    Value value;
    switch (valueType) {
        case InputValueType::STRING:
            value = text ? Value(*text) : Value();
            break;
        case InputValueType::INT: {
            std::optional<int> parsed = text ? ParseIntText(*text) : std::nullopt;
            if (!parsed) return;
            value = Value(*parsed);
            break;
        }
        case InputValueType::FLOAT: {
            std::optional<float> parsed = text ? ParseFloatText(*text) : std::nullopt;
            if (!parsed) return;
            value = Value(*parsed);
            break;
        }
    }
    WriteBack(value);
}

void BindingTMPInputField::OnTextSubmitted(const std::string& text) {
    // Listeners get the submitted text before any clearing takes place.
    OnSubmit.Invoke(text);
    if (!isSubmitClear) return;
    fieldValue.reset();
    if (UpdateVMData) OnTextChanged(std::nullopt);
    if (UpdateSceneObject) {
        shownText_.clear();
        if (engine::InputField* field = tMP_InputField.Get()) field->SetTextWithoutNotify("");
    }
}

void BindingTMPInputField::updateBindingData(VMBehaviour* from, const Binding& b, const Value& value) {
    Remember(from, b);
    fieldValue = value.ToText();
    if (!UpdateSceneObject) return;
    // Recorded along with the field's text; otherwise the next keystroke would be compared with an
    // outdated text.
    shownText_ = *fieldValue;
    if (engine::InputField* field = tMP_InputField.Get()) field->SetTextWithoutNotify(*fieldValue);
}

}  // namespace banked::ui
