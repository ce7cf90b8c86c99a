#include "engine/ui/LabelText.h"

#include <charconv>
#include <cmath>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace banked {

std::string TextArgText(const TextArg& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(double d) const {
            if (std::isnan(d)) return "NaN";
            if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
            return std::string(buffer, result.ptr);
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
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

}  // namespace banked
