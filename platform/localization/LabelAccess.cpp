/*
 * Lets localization code read and write labels without knowing their kind. Each function tries the
 * two label types in turn with dynamic_cast, so a new kind of label has to be added to all of
 * them. A null pointer fails both casts and is treated like a Graphic that is no label.
 */
#include "platform/localization/LabelAccess.h"

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace banked::localization {

bool IsLabel(const engine::Graphic* label) {
    return dynamic_cast<const engine::Text*>(label) || dynamic_cast<const engine::RichText*>(label);
}

bool SetLabelText(engine::Graphic* label, const std::string& text) {
    if (auto* plain = dynamic_cast<engine::Text*>(label)) {
        plain->SetText(text);
        return true;
    }
    if (auto* rich = dynamic_cast<engine::RichText*>(label)) {
        rich->SetText(text);
        return true;
    }
    return false;
}

// An empty string means a label without text, while nullopt means there is no label; callers
// should keep the two apart.
std::optional<std::string> GetLabelText(const engine::Graphic* label) {
    if (auto* plain = dynamic_cast<const engine::Text*>(label)) return plain->GetText();
    if (auto* rich = dynamic_cast<const engine::RichText*>(label)) return rich->GetText();
    return std::nullopt;
}

std::optional<std::string> GetLabelFont(const engine::Graphic* label) {
    if (auto* plain = dynamic_cast<const engine::Text*>(label)) return plain->font;
    if (auto* rich = dynamic_cast<const engine::RichText*>(label)) return rich->font;
    return std::nullopt;
}

// Assigns the font field directly, whereas text goes through SetText. A Graphic that is no label
// is ignored without a report, unlike in SetLabelText.
void SetLabelFont(engine::Graphic* label, const std::string& font) {
    if (auto* plain = dynamic_cast<engine::Text*>(label)) plain->font = font;
    if (auto* rich = dynamic_cast<engine::RichText*>(label)) rich->font = font;
}

}  // namespace banked::localization
