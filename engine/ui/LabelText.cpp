/*
 * Reads and writes a label's text and font through its Graphic base, finding the concrete kind by
 * dynamic_cast. That cast gives null for a null pointer, so a missing label takes the same path as
 * a Graphic that is no label: false, nothing or no effect. TextArgText stands apart and turns a
 * value into the string to show.
 */
#include "engine/ui/LabelText.h"

#include <charconv>
#include <cmath>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace banked::engine {

std::string TextArgText(const TextArg& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(double d) const {
            // to_chars would spell these "nan" and "inf", so they are handled first.
            if (std::isnan(d)) return "NaN";
            if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
            // to_chars writes no terminator, so result.ptr marks the end. The shortest form can be
            // scientific: 100000.0 gives "1e+05".
            return std::string(buffer, result.ptr);
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

bool IsLabel(const Graphic* label) {
    return dynamic_cast<const Text*>(label) || dynamic_cast<const RichText*>(label);
}

bool SetLabelText(Graphic* label, const std::string& text) {
    if (auto* plain = dynamic_cast<Text*>(label)) {
        plain->SetText(text);
        return true;
    }
    if (auto* rich = dynamic_cast<RichText*>(label)) {
        rich->SetText(text);
        return true;
    }
    return false;
}

// An empty optional means there is no label, while a label without text gives an empty string.
std::optional<std::string> GetLabelText(const Graphic* label) {
    if (auto* plain = dynamic_cast<const Text*>(label)) return plain->GetText();
    if (auto* rich = dynamic_cast<const RichText*>(label)) return rich->GetText();
    return std::nullopt;
}

std::optional<std::string> GetLabelFont(const Graphic* label) {
    if (auto* plain = dynamic_cast<const Text*>(label)) return plain->font;
    if (auto* rich = dynamic_cast<const RichText*>(label)) return rich->font;
    return std::nullopt;
}

void SetLabelFont(Graphic* label, const std::string& font) {
    if (auto* plain = dynamic_cast<Text*>(label)) plain->font = font;
    if (auto* rich = dynamic_cast<RichText*>(label)) rich->font = font;
}

}  // namespace banked::engine
