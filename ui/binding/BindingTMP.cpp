/*
 * Puts a value into up to two labels, a rich-text one and a plain one, always through the
 * localization layer. updateBindingData only checks UpdateSceneObject and hands over to Show,
 * which other bindings also call directly. Show either sets the value as the text or uses its
 * elements as arguments of a format string.
 */
#include "ui/binding/BindingTMP.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LabelText.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "platform/localization/LocalizedExtension.h"

namespace banked::ui {

void BindingTMP::Awake() {
    // A label on the component's own object is the default target.
    if (!screenLabel && !worldLabel) {
        if (auto* rich = GetGameObject().GetComponent<engine::RichText>())
            screenLabel = engine::Handle<engine::Graphic>(rich);
        if (auto* plain = GetGameObject().GetComponent<engine::Text>())
            worldLabel = engine::Handle<engine::Graphic>(plain);
    }
}

void BindingTMP::updateBindingData(VMBehaviour*, const Binding&, const Value& value) {
    if (!UpdateSceneObject) return;
    Show(value);
}

void BindingTMP::Show(const Value& value) {
    engine::Graphic* labels[] = {screenLabel.Get(), worldLabel.Get()};
    if (!isFormat) {
        // Nothing shows as an empty text; a text goes through the label's localization.
        localization::FormatArg arg =
            value.IsNone() ? localization::FormatArg(std::string()) : value.ToFormatArg();
        // Lists and records are shown by their text form, which replaces the argument chosen
        // above.
        if (value.AsList() || value.AsRecord()) arg = value.ToText();
        for (engine::Graphic* label : labels)
            if (label) localization::SetTextWithLocalization(label, arg);
        return;
    }
    // A single value becomes a list of one, so it fills {0}.
    formatStrs = value.AsList() ? *value.AsList() : Value::List{value};
    if (formatString.empty()) {
        // The authored text is the format, taken once.
        for (engine::Graphic* label : labels) {
            if (!label) continue;
            // The format has to be kept from the first show, because afterwards the label holds
            // the formatted result and no longer the placeholders.
            formatString = engine::GetLabelText(label).value_or(std::string());
            break;
        }
    }
    // With no format or an empty list the labels keep their present text.
    if (formatString.empty() || formatStrs.empty()) return;
    std::vector<localization::FormatArg> args;
    args.reserve(formatStrs.size());
    for (const Value& element : formatStrs) args.push_back(element.ToFormatArg());
    for (engine::Graphic* label : labels)
        if (label) localization::FormatWithLocalization(label, formatString, args);
}

}  // namespace banked::ui
