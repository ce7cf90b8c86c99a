/*
 * Formats numbers and composite strings with items such as {0,8:N2}. FormatComposite walks the
 * format, resolves each item to an argument, gets its text from FormatNumber or ArgText, and pads
 * it. FormatNumber sends a letter with up to two digits to StandardFormat and other patterns to
 * CustomNumber; both use FixedDigits to round doubles. A failure travels up as nullopt and becomes
 * a result that carries the unchanged format and a reason, which FormatText logs. No state is kept
 * between calls.
 */
#include "platform/localization/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

namespace banked::localization {
namespace {

constexpr std::size_t kMaxPrecision = 99;
constexpr std::size_t kMaxWidth = 1000;  // a larger alignment is an authoring mistake

std::string ShortestDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Shown numbers are single precision in the game's records; print them as such so that
    // 0.1f does not come out as 0.10000000149011612.
    float narrow = static_cast<float>(value);
    char buf[64];
    std::to_chars_result r{};
    // Within float range the value prints at float precision even if narrowing changed it:
    // 3.14159265358979 shows as 3.1415927. Larger ones keep the double, so 1e39 shows as 1e+39.
    if (static_cast<double>(narrow) == value || std::fabs(value) < 3.4e38) {
        r = std::to_chars(buf, buf + sizeof buf, narrow);
    } else {
        r = std::to_chars(buf, buf + sizeof buf, value);
    }
    std::string text(buf, r.ptr);
    // Tiny negatives end here as well: -1e-50 narrows to negative zero, which would show a sign.
    if (text == "-0") text = "0";
    return text;
}

bool IsNumber(const FormatArg& arg) {
    return std::holds_alternative<std::int64_t>(arg) || std::holds_alternative<double>(arg);
}

// Integers past 2^53 can lose their low digits here, so code that needs exact digits reads the
// int64_t instead. Callers must have checked IsNumber, because std::get throws for any other
// alternative.
double AsDouble(const FormatArg& arg) {
    if (const auto* i = std::get_if<std::int64_t>(&arg)) return static_cast<double>(*i);
    return std::get<double>(arg);
}

// Fixed notation of |value| with `decimals` digits after the point, split at the point.
// Midpoints round away from zero (2.25 -> "2.3"), as players read prices and scores; the
// digits past the cut are the exact binary value's, so 2.675 (really 2.67499...) gives 2.67.
void FixedDigits(double value, std::size_t decimals, std::string& integer, std::string& fraction) {
    // Extra digits requested past the cut, so that the library's own rounding happens far to the
    // right and cannot turn 2.67499... into 2.675 before the cut digit is looked at.
    constexpr int kGuard = 30;
    // The largest double has 309 integer digits; 400 covers those, the point and the terminator.
    std::vector<char> buf(400 + decimals + kGuard);
    std::snprintf(buf.data(), buf.size(), "%.*f", static_cast<int>(decimals) + kGuard, std::fabs(value));
    std::string text(buf.data());
    auto dot = text.find('.');
    integer = text.substr(0, dot);
    std::string rest = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    fraction = rest.substr(0, decimals);
    if (rest.size() > decimals && rest[decimals] >= '5') {
        // Adds one to the last kept digit and carries to the left. For 9.96 with one decimal, "99"
        // turns into "00", the carry runs off the front and inserts a '1', and "100" splits again
        // into "10" and "0". Splitting from the right keeps the fraction length fixed while the
        // integer part grows.
        std::string digits = integer + fraction;
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0) digits.insert(digits.begin(), '1');
        }
        integer = digits.substr(0, digits.size() - decimals);
        fraction = digits.substr(digits.size() - decimals);
    }
}

std::string Group(const std::string& digits) {
    std::string out;
    std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[i];
        // A comma follows a digit when a multiple of three digits remains: in "1234567" six remain
        // after the 1 and three after the 4, giving "1,234,567".
        std::size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// Tells whether a rounded number shows as zero, in which case its callers drop the minus sign.
bool AllZero(const std::string& a, const std::string& b) {
    for (char c : a + b)
        if (c != '0') return false;
    return true;
}

std::string FixedFormat(const FormatArg& arg, std::size_t decimals, bool grouped) {
    double v = AsDouble(arg);
    std::string integer, fraction;
    // Integers skip the double conversion and keep every digit. The negation happens after the
    // cast to unsigned, because the smallest int64_t has no positive counterpart and negating it
    // as signed would overflow.
    if (const auto* i = std::get_if<std::int64_t>(&arg)) {
        integer = std::to_string(*i < 0 ? -static_cast<unsigned long long>(*i)
                                        : static_cast<unsigned long long>(*i));
        fraction.assign(decimals, '0');
    } else {
        FixedDigits(v, decimals, integer, fraction);
    }
    // The sign is decided after rounding: -0.004 with two decimals shows as "0.00", not "-0.00".
    std::string out = (v < 0 && !AllZero(integer, fraction)) ? "-" : "";
    out += grouped ? Group(integer) : integer;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

// Widens the exponent to at least three digits: 1500 with precision 2 prints as "1.50e+03" and
// becomes "1.50E+003". Text without an exponent, as for infinity, is returned as printed.
std::optional<std::string> Exponential(double v, std::size_t precision, bool upper) {
    std::vector<char> buf(64 + precision);
    std::snprintf(buf.data(), buf.size(), "%.*e", static_cast<int>(precision), v);
    std::string text(buf.data());
    auto e = text.find('e');
    if (e == std::string::npos) return text;
    std::string mantissa = text.substr(0, e);
    char sign = text[e + 1];
    std::string exponent = text.substr(e + 2);
    while (exponent.size() < 3) exponent = "0" + exponent;
    return mantissa + (upper ? "E" : "e") + sign + exponent;
}

// The precision means minimum digits for D and X, decimals for F, N, P and E, and significant
// digits for G. Returns nullopt for an unknown letter and for D or X on a double. The letter must
// be an ASCII letter, since the switch folds case by arithmetic; FormatNumber checks that first.
std::optional<std::string> StandardFormat(const FormatArg& arg, char letter,
                                          std::optional<std::size_t> precision) {
    const bool isInt = std::holds_alternative<std::int64_t>(arg);
    const bool upper = letter >= 'A' && letter <= 'Z';
    switch (upper ? letter : static_cast<char>(letter - 'a' + 'A')) {
        case 'D': {
            if (!isInt) return std::nullopt;
            std::int64_t i = std::get<std::int64_t>(arg);
            unsigned long long mag =
                i < 0 ? -static_cast<unsigned long long>(i) : static_cast<unsigned long long>(i);
            std::string digits = std::to_string(mag);
            while (digits.size() < precision.value_or(0)) digits = "0" + digits;
            // The sign is added after the padding and does not count towards the precision: -5
            // with D3 gives "-005".
            return (i < 0 ? "-" : "") + digits;
        }
        // For example, -1 shows as FFFFFFFF, while -3000000000 lies below the 32-bit range and
        // shows as FFFFFFFF4D2FA200.
        case 'X': {
            if (!isInt) return std::nullopt;
            std::int64_t i = std::get<std::int64_t>(arg);
            // Negative values show their two's complement, 32 bits wide when they fit.
            unsigned long long bits = (i >= INT32_MIN && i < 0) ? static_cast<std::uint32_t>(i)
                                                                : static_cast<unsigned long long>(i);
            char buf[32];
            std::snprintf(buf, sizeof buf, upper ? "%llX" : "%llx", bits);
            std::string digits(buf);
            while (digits.size() < precision.value_or(0)) digits = "0" + digits;
            return digits;
        }
        case 'F':
            return FixedFormat(arg, precision.value_or(2), false);
        case 'N':
            return FixedFormat(arg, precision.value_or(2), true);
        case 'P': {
            // Scaled before rounding, so the decimals apply to the percentage: 0.256 with P0
            // becomes 25.6 and then "26%".
            FormatArg scaled = AsDouble(arg) * 100.0;
            return FixedFormat(scaled, precision.value_or(2), true) + "%";
        }
        case 'E':
            return Exponential(AsDouble(arg), precision.value_or(6), upper);
        case 'G':
        case 'R': {
            // R ignores its precision, and G0 acts like a plain G.
            if (!precision || *precision == 0 || letter == 'R' || letter == 'r') {
                return isInt ? std::to_string(std::get<std::int64_t>(arg)) : ShortestDouble(AsDouble(arg));
            }
            // Room for 99 significant digits, the most FormatNumber lets through, plus sign, point
            // and exponent.
            char buf[128];
            std::snprintf(buf, sizeof buf, upper ? "%.*G" : "%.*g", static_cast<int>(*precision),
                          AsDouble(arg));
            return std::string(buf);
        }
        default:
            return std::nullopt;
    }
}

// A custom numeric pattern such as "0.00", "#,##0", "0.#%" or "+0;-0;zero".
struct CustomToken {
    enum Kind { Zero, Hash, Point, Literal } kind;
    std::string text;
};

// Splits at semicolons outside quotes and escapes: "0';'0;-0" gives "0';'0" and "-0". Quotes and
// backslashes stay in the sections because CustomFormat interprets them itself. The result has at
// least one section, even for an empty pattern, so sections[0] can be read unchecked.
std::vector<std::string> SplitSections(std::string_view pattern) {
    std::vector<std::string> sections(1);
    char quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (quote) {
            if (c == quote) quote = 0;
            sections.back() += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            sections.back() += c;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            sections.back() += c;
            sections.back() += pattern[++i];
        } else if (c == ';') {
            sections.emplace_back();
        } else {
            sections.back() += c;
        }
    }
    return sections;
}

// Works in two passes. The first turns the section into tokens and counts places, percents and
// scaling commas, which must be complete before the value can be scaled and rounded. The second
// walks the tokens and puts the digits into their places. With withSign false, a negative value
// gets no minus of its own.
std::string CustomFormat(double value, const std::string& section, bool withSign) {
    std::vector<CustomToken> tokens;
    bool grouping = false, seenPoint = false;
    int percents = 0, scaling = 0, pendingCommas = 0;
    std::size_t intPlaces = 0, firstZero = std::string::npos, maxDecimals = 0, minDecimals = 0;
    auto literal = [&](std::string text) {
        if (!tokens.empty() && tokens.back().kind == CustomToken::Literal) {
            tokens.back().text += text;
        } else {
            tokens.push_back({CustomToken::Literal, std::move(text)});
        }
    };
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        bool placeholder = c == '0' || c == '#';
        // Commas wait here until the next character shows their role. In "#,##0" a place follows,
        // so they group. In "0,k" a literal follows, so they divide by a thousand and 12000 shows
        // as "12k". "0,,.0" divides by a million, so 1500000 shows as "1.5".
        if (c != ',' && pendingCommas > 0) {
            // Commas between digit places group; commas right before the point or the end scale.
            if (placeholder && !seenPoint && intPlaces > 0)
                grouping = true;
            else if (!seenPoint)
                scaling += pendingCommas;
            pendingCommas = 0;
        }
        if (placeholder) {
            if (seenPoint) {
                ++maxDecimals;
                // The last '0' after the point sets the minimum: "0.0#" needs one decimal and
                // allows two, while "0.#0" needs both.
                if (c == '0') minDecimals = maxDecimals;
            } else {
                if (c == '0' && firstZero == std::string::npos) firstZero = intPlaces;
                ++intPlaces;
            }
            tokens.push_back({c == '0' ? CustomToken::Zero : CustomToken::Hash, {}});
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            tokens.push_back({CustomToken::Point, {}});
        } else if (c == ',') {
            // Commas before the first integer place or after the point have no effect.
            if (intPlaces > 0 && !seenPoint) ++pendingCommas;
        } else if (c == '%') {
            ++percents;
            literal("%");
        } else if (c == '\\' && i + 1 < section.size()) {
            literal(std::string(1, section[++i]));
        } else if (c == '\'' || c == '"') {
            std::size_t end = section.find(c, i + 1);
            // An unclosed quote makes the rest of the section literal.
            if (end == std::string::npos) end = section.size();
            literal(section.substr(i + 1, end - i - 1));
            i = end;
        } else {
            literal(std::string(1, c));
        }
    }
    if (pendingCommas > 0 && !seenPoint) scaling += pendingCommas;

    double scaled = std::fabs(value) * std::pow(100.0, percents) / std::pow(1000.0, scaling);
    std::string integer, fraction;
    // Rounded to the most decimals allowed, then trimmed of trailing zeros down to the minimum:
    // 1.5 in "0.0#" goes from "50" to "5".
    FixedDigits(scaled, maxDecimals, integer, fraction);
    while (fraction.size() > minDecimals && fraction.back() == '0') fraction.pop_back();
    // Every place from the first '0' onward must show a digit. "#,##0" has four places with its
    // '0' at index 3, so one digit is the minimum.
    std::size_t minInt = firstZero == std::string::npos ? 0 : intPlaces - firstZero;
    // Without a required integer digit a lone zero disappears, so 0.5 in "#.##" shows as ".5".
    if (integer == "0" && minInt == 0) integer.clear();
    while (integer.size() < minInt) integer = "0" + integer;

    // The minus goes ahead of leading literals too: -5 in "$0" shows as "-$5".
    std::string out = (withSign && value < 0 && !AllZero(integer, fraction)) ? "-" : "";
    auto emitInteger = [&](std::size_t from, std::size_t to) {
        for (std::size_t d = from; d < to && d < integer.size(); ++d) {
            out += integer[d];
            // Counted against the whole integer, not the requested range, so grouping stays right
            // when digits are emitted one at a time.
            std::size_t left = integer.size() - 1 - d;
            if (grouping && left > 0 && left % 3 == 0) out += ',';
        }
    };
    // Integer digits are right-aligned on the integer places; digits beyond the places go in
    // front of the first place.
    const std::ptrdiff_t shift =
        static_cast<std::ptrdiff_t>(integer.size()) - static_cast<std::ptrdiff_t>(intPlaces);
    std::size_t intSeen = 0, fracSeen = 0;
    bool afterPoint = false;
    for (const CustomToken& t : tokens) {
        switch (t.kind) {
            case CustomToken::Zero:
            case CustomToken::Hash:
                if (!afterPoint) {
                    // With 12345 in "#,##0" there are five digits for four places, so shift is 1:
                    // the first place emits the extra "1" and then its own "2", giving "12,345".
                    // With 42, shift is -2 and the first two places print nothing.
                    if (intSeen == 0 && shift > 0) emitInteger(0, static_cast<std::size_t>(shift));
                    std::ptrdiff_t d = shift + static_cast<std::ptrdiff_t>(intSeen);
                    if (d >= 0) emitInteger(static_cast<std::size_t>(d), static_cast<std::size_t>(d) + 1);
                    ++intSeen;
                } else {
                    if (fracSeen < fraction.size()) out += fraction[fracSeen];
                    ++fracSeen;
                }
                break;
            case CustomToken::Point:
                afterPoint = true;
                // A pattern such as ".00" has no integer place to carry the digits, so they go out
                // at the point: 12.5 shows as "12.50".
                if (intPlaces == 0) emitInteger(0, integer.size());
                // The point is dropped when no decimals remain: 3 in "0.##" shows as "3".
                if (!fraction.empty()) out += '.';
                break;
            case CustomToken::Literal:
                out += t.text;
                break;
        }
    }
    return out;
}

// Picks the section by sign. With "+0;-0;zero", 5 shows as "+5", -5 as "-5" and 0 as "zero". The
// negative section gets no automatic minus because it writes its own; with a single section
// CustomFormat adds it.
std::optional<std::string> CustomNumber(const FormatArg& arg, std::string_view pattern) {
    double v = AsDouble(arg);
    std::vector<std::string> sections = SplitSections(pattern);
    if (sections.size() >= 3 && v == 0) return CustomFormat(v, sections[2], false);
    if (sections.size() >= 2 && v < 0) return CustomFormat(v, sections[1], false);
    return CustomFormat(v, sections[0], true);
}

// Counts the bytes that do not continue a UTF-8 sequence, so a two-byte letter takes one column of
// padding.
std::size_t CodePoints(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The whole text must be a number once outer spaces are gone: "1x", an empty text and an
// overflowing value all fail. Use out only when the result is true, as "1x" still writes 1 to it.
bool ParseNumber(std::string_view text, long long& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

std::string ArgText(const FormatArg& arg) {
    if (std::holds_alternative<std::monostate>(arg)) return {};
    if (const auto* b = std::get_if<bool>(&arg)) return *b ? "True" : "False";
    if (const auto* i = std::get_if<std::int64_t>(&arg)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&arg)) return ShortestDouble(*d);
    return std::get<std::string>(arg);
}

std::optional<std::string> FormatNumber(const FormatArg& number, std::string_view pattern) {
    if (!IsNumber(number)) return std::nullopt;
    if (pattern.empty()) return ArgText(number);
    char letter = pattern[0];
    bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (isLetter) {
        std::string_view digits = pattern.substr(1);
        // "N2" is read as a standard format, and "Q5" fails as an unknown one. In "v0.0" three
        // characters follow the letter, so it is a custom pattern and shows 1.5 as "v1.5".
        bool allDigits = digits.size() <= 2;
        for (char c : digits) allDigits = allDigits && c >= '0' && c <= '9';
        if (allDigits) {
            std::optional<std::size_t> precision;
            // One or two checked digits reach stoi, so it can neither throw nor overflow.
            if (!digits.empty()) precision = static_cast<std::size_t>(std::stoi(std::string(digits)));
            if (precision && *precision > kMaxPrecision) return std::nullopt;
            if (auto standard = StandardFormat(number, letter, precision)) return standard;
            // A letter with digits that is no standard format is an error, as it would be at
            // authoring time; a longer text with letters is a custom pattern with literals.
            return std::nullopt;
        }
    }
    return CustomNumber(number, pattern);
}

FormatResult FormatComposite(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    // Any failure discards what was built so far and gives back the whole format.
    auto fail = [&](std::string why) { return FormatResult{std::string(format), std::move(why)}; };
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return fail("a closing brace without an opening one at " + std::to_string(i));
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) return fail("an unclosed brace at " + std::to_string(i));
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view pattern;
        // The pattern is cut off before the alignment comma is looked for; otherwise the comma in
        // "{0:#,##0}" would be read as an alignment.
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            pattern = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        std::string_view alignText;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            alignText = item.substr(comma + 1);
            item = item.substr(0, comma);
        }
        long long index = 0, align = 0;
        if (!ParseNumber(item, index) || index < 0) {
            return fail("a format item without an index: {" + std::string(item) + "}");
        }
        // An empty alignment, as in "{0,}", counts as none. The limit bounds the padding allocated
        // below.
        if (!alignText.empty() &&
            (!ParseNumber(alignText, align) || std::llabs(align) > static_cast<long long>(kMaxWidth))) {
            return fail("a bad alignment in {" + std::string(format.substr(i + 1, close - i - 1)) + "}");
        }
        // The index is already known not to be negative, so the cast to an unsigned type keeps its
        // value.
        if (static_cast<std::size_t>(index) >= args.size()) {
            return fail("index " + std::to_string(index) + " past the " + std::to_string(args.size()) +
                        " argument(s)");
        }
        const FormatArg& arg = args[static_cast<std::size_t>(index)];
        std::string piece;
        if (!pattern.empty() && IsNumber(arg)) {
            auto number = FormatNumber(arg, pattern);
            if (!number) return fail("an unknown number format \"" + std::string(pattern) + "\"");
            piece = *number;
        } else {
            piece = ArgText(arg);  // texts and bools ignore a format pattern
        }
        std::size_t width = static_cast<std::size_t>(std::llabs(align));
        std::size_t shown = CodePoints(piece);
        if (shown < width) {
            std::string pad(width - shown, ' ');
            // Positive widths align right and negative ones left: 42 in {0,5} gets three spaces in
            // front, in {0,-5} three behind. Longer pieces are not cut.
            piece = align < 0 ? piece + pad : pad + piece;
        }
        out += piece;
        i = close;
    }
    return FormatResult{std::move(out), {}};
}

// On failure the caller gets the raw format back, so the label shows that text instead of going
// blank.
std::string FormatText(std::string_view format, std::span<const FormatArg> args) {
    FormatResult result = FormatComposite(format, args);
    if (!result.ok()) LogWarning("Format", "can not format \"" + std::string(format) + "\": " + result.error);
    return std::move(result.text);
}

}  // namespace banked::localization
