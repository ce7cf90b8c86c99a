#pragma once
// Small builders for the editors' panels: every label goes through the localization layer
// with a term of the "Editor" table, so each editor shows in the player's language.
#include <string>
#include <vector>

#include "engine/ui/UiBuilder.h"
#include "platform/localization/TextFormat.h"

namespace banked::editors::ui {

namespace eui = engine::ui;

// "{Editor/<key>}".
std::string Term(const std::string& key);
// The translation of "Editor/<key>" in the current language (the key itself when missing),
// with {0}, {1}... filled from `args`.
std::string Translate(const std::string& key, const std::vector<localization::FormatArg>& args = {});

// A dark panel background (a plain block that catches the pointer).
engine::Image* Panel(engine::GameObject& parent, const std::string& name, const eui::Placement& at);
engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& key,
                    const eui::Placement& at, int fontSize = 24, bool leftAligned = true);
// A label whose text is a term's format filled from `args` (re-translated on language change).
void SetFormat(engine::Text* label, const std::string& key, const std::vector<localization::FormatArg>& args);
void SetTerm(engine::Text* label, const std::string& key);
// A label showing a text that is already final (a file name, a number): not translated.
void SetPlain(engine::Text* label, const std::string& text);
engine::Button* Button(engine::GameObject& parent, const std::string& name, const std::string& key,
                       const eui::Placement& at, const std::string& sprite = "button_blue",
                       int fontSize = 22);
engine::Toggle* Toggle(engine::GameObject& parent, const std::string& name, const std::string& key,
                       const eui::Placement& at, bool isOn = false);

}  // namespace banked::editors::ui
