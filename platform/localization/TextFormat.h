#pragma once
// Composite formatting of shown texts: "{0}", "{1,6}", "{0:F2}", "{2:N0}", "{0:0.##}", with
// "{{" and "}}" for literal braces. This is the format language of every label format and
// every translated text with arguments, so that authored formats read the same everywhere.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace banked::localization {

// One argument of a formatted text: nothing, a bool, a whole number, a decimal number or a
// text. Numbers keep their kind so that "{0:F2}" and "{0:D3}" can treat them as numbers.
using FormatArg = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

// The text form of an argument as a label shows it without a format: nothing is "", bools are
// "True"/"False", whole numbers in decimal, decimal numbers in their shortest form ("0.25").
std::string ArgText(const FormatArg& arg);

struct FormatResult {
    std::string text;   // the formatted text, or the format unchanged on error
    std::string error;  // empty when the format was applied
    bool ok() const { return error.empty(); }
};

// Applies `format` to `args`. A malformed format (an unclosed or stray brace, a bad index or
// alignment, an index past the arguments) yields the format text unchanged with the reason.
FormatResult FormatComposite(std::string_view format, std::span<const FormatArg> args);

// FormatComposite that logs a warning (tag "Format") on error and shows the format as it is.
std::string FormatText(std::string_view format, std::span<const FormatArg> args);

// A number formatted with one format pattern ("F2", "N0", "D3", "P1", "X", "E3", "G",
// "0.00", "#,##0"). Returns nothing when the pattern is not understood.
std::optional<std::string> FormatNumber(const FormatArg& number, std::string_view pattern);

}  // namespace banked::localization
