#pragma once
// The labels a localized text can be written to: the plain label (engine::Text) and the
// rich-text label (engine::RichText). Both are held as their common Graphic base.
#include <optional>
#include <string>

namespace banked::engine {
class Graphic;
}

namespace banked::localization {

// True for a Graphic that is a label of one of the kinds above.
bool IsLabel(const engine::Graphic* label);
// Writes `text`; false (nothing written) when `label` is no label.
bool SetLabelText(engine::Graphic* label, const std::string& text);
// The label's text; nothing for no label.
std::optional<std::string> GetLabelText(const engine::Graphic* label);
// The label's font name; nothing for no label.
std::optional<std::string> GetLabelFont(const engine::Graphic* label);
void SetLabelFont(engine::Graphic* label, const std::string& font);

}  // namespace banked::localization
