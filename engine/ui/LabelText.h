#pragma once
// The label text functions of ExtentionFun: a label's text routed through the localization
// layer. The engine knows labels (Text, RichText) but not languages, so the localization
// layer installs a LabelLocalizer at start-up; until then texts are shown as given.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace banked::engine {

class Graphic;

// A value a label may be given: nothing, a bool, a whole number, a decimal number or a text.
// (The same variant as the localization layer's format argument.)
using TextArg = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

// The text form a label shows for a value without a format: "" for nothing, "True"/"False",
// whole numbers in decimal, decimal numbers in their shortest exact form ("0.25").
std::string TextArgText(const TextArg& value);

struct LabelLocalizer {
    // Shows a text on the label with its terms translated (the label's localization
    // component is attached on first use).
    std::function<void(Graphic* label, const TextArg& text)> setText;
    // Shows a localized format applied to the arguments.
    std::function<void(Graphic* label, const std::string& format, const std::vector<TextArg>& args)> format;
};

// The labels a text can be written to: the plain label (Text) and the rich-text label
// (RichText), both held as their common Graphic base.
// True for a Graphic that is a label of one of these kinds.
bool IsLabel(const Graphic* label);
// Writes `text` on a Text or RichText label; false when `label` is neither.
bool SetLabelText(Graphic* label, const std::string& text);
// The label's text; nothing for no label.
std::optional<std::string> GetLabelText(const Graphic* label);
// The label's font name; nothing for no label.
std::optional<std::string> GetLabelFont(const Graphic* label);
void SetLabelFont(Graphic* label, const std::string& font);

}  // namespace banked::engine
