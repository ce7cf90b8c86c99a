#pragma once
// The label text functions of ExtentionFun: a label's text routed through the localization
// layer. The engine knows labels (Text, RichText) but not languages, so the localization
// layer installs a LabelLocalizer at start-up; until then texts are shown as given.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace banked::engine {
class Graphic;
}  // namespace banked::engine

namespace banked {

// A value a label may be given: nothing, a bool, a whole number, a decimal number or a text.
// (The same variant as the localization layer's format argument.)
using TextArg = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

// The text form a label shows for a value without a format: "" for nothing, "True"/"False",
// whole numbers in decimal, decimal numbers in their shortest exact form ("0.25").
std::string TextArgText(const TextArg& value);

struct LabelLocalizer {
    // Shows a text on the label with its terms translated (the label's localization
    // component is attached on first use).
    std::function<void(engine::Graphic* label, const TextArg& text)> setText;
    // Shows a localized format applied to the arguments.
    std::function<void(engine::Graphic* label, const std::string& format, const std::vector<TextArg>& args)>
        format;
};

// Writes `text` on a Text or RichText label; false when `label` is neither.
bool SetLabelText(engine::Graphic* label, const std::string& text);

}  // namespace banked
