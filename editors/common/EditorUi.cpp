/*
 * Builds the editors' labelled controls on top of the engine's UI builder, with shared colours.
 * Builders create the control with an empty text and then set its term through the localization
 * layer. Callers pass short keys: Term and Translate add the "Editor/" part themselves, so a key
 * that already carries it would get it twice.
 */
#include "editors/common/EditorUi.h"

#include "platform/localization/LocalizationManager.h"
#include "platform/localization/LocalizedExtension.h"

namespace banked::editors::ui {

using engine::Color;

namespace {
const Color kPanel{24, 30, 40, 236};
const Color kText{230, 236, 246, 255};
}  // namespace

std::string Term(const std::string& key) { return "{Editor/" + key + "}"; }

// Gives a finished string in the language of the moment, for text that is joined into something
// longer. Unlike SetTerm and SetFormat it ties nothing to a label, so the caller must ask again
// after a language change.
std::string Translate(const std::string& key, const std::vector<localization::FormatArg>& args) {
    auto& manager = localization::LocalizationManager::Instance();
    manager.EnsureLoaded();
    std::string text = manager.GetTranslation("Editor/" + key).value_or(key);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string slot = "{" + std::to_string(i) + "}";
        const std::string value = localization::ArgText(args[i]);
        // The search goes on behind the inserted value, so a value that itself contains "{0}"
        // isn't filled again without end. A slot that occurs twice is filled both times.
        for (auto at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size())) {
            text.replace(at, slot.size(), value);
        }
    }
    return text;
}

engine::Image* Panel(engine::GameObject& parent, const std::string& name, const eui::Placement& at) {
    return eui::CreateImage(parent, name, "", at, kPanel);
}

// Labels let the pointer through, so one lying over a control doesn't take its clicks. An empty
// key leaves the text blank for the caller to fill later.
engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& key,
                    const eui::Placement& at, int fontSize, bool leftAligned) {
    engine::Text* text = eui::CreateText(parent, name, "", at, fontSize, kText);
    text->raycastTarget = false;
    if (leftAligned) text->alignment = engine::TextAnchor::MiddleLeft;
    if (!key.empty()) SetTerm(text, key);
    return text;
}

// A null label is ignored here and in the two setters below, so callers can pass the result of a
// component lookup directly.
void SetFormat(engine::Text* label, const std::string& key,
               const std::vector<localization::FormatArg>& args) {
    if (label) localization::FormatWithLocalization(label, Term(key), args);
}

void SetTerm(engine::Text* label, const std::string& key) {
    if (label) localization::SetTextWithLocalization(label, Term(key));
}

void SetPlain(engine::Text* label, const std::string& text) {
    // Through the same layer (so a label that once showed a term stops re-translating it),
    // with the braces of a file name kept as they are.
    if (label) localization::FormatWithLocalization(label, "{0}", {text});
}

// The caption is a Text somewhere below the button's object; when none is found, the button is
// returned without size or term set.
engine::Button* Button(engine::GameObject& parent, const std::string& name, const std::string& key,
                       const eui::Placement& at, const std::string& sprite, int fontSize) {
    engine::Button* button = eui::CreateButton(parent, name, "", at, sprite);
    if (auto* label = button->GetGameObject().GetComponentInChildren<engine::Text>(true)) {
        label->fontSize = fontSize;
        SetTerm(label, key);
    }
    return button;
}

engine::Toggle* Toggle(engine::GameObject& parent, const std::string& name, const std::string& key,
                       const eui::Placement& at, bool isOn) {
    engine::Toggle* toggle = eui::CreateToggle(parent, name, "", at, isOn);
    if (auto* label = toggle->GetGameObject().GetComponentInChildren<engine::Text>(true)) {
        label->fontSize = 22;
        label->color = kText;
        SetTerm(label, key);
    }
    return toggle;
}

}  // namespace banked::editors::ui
