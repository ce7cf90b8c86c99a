#include "platform/localization/TermPattern.h"

namespace banked::localization {
namespace {

// Decodes one UTF-8 code point at `pos`; returns its length, or 0 for a malformed sequence.
std::size_t DecodeUtf8(std::string_view s, std::size_t pos, char32_t& out) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(pos);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || pos + len > s.size()) return 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t i = 1; i < len; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Overlong forms and surrogates are not text.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return len;
}

// Scans a term opening at `open` (a '{' that is not an escape); returns the match length.
std::size_t ScanTerm(std::string_view text, std::size_t open) {
    std::size_t pos = open + 1;
    while (pos < text.size()) {
        if (text[pos] == '}') return pos > open + 1 ? pos - open + 1 : 0;
        char32_t cp = 0;
        std::size_t len = DecodeUtf8(text, pos, cp);
        if (len == 0 || !IsTermCodePoint(cp)) return 0;
        pos += len;
    }
    return 0;
}

template <typename OnText, typename OnTerm>
void Scan(std::string_view text, bool unescape, OnText onText, OnTerm onTerm) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        char c = text[pos];
        bool doubled = pos + 1 < text.size() && text[pos + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            onText(unescape ? text.substr(pos, 1) : text.substr(pos, 2));
            pos += 2;
            continue;
        }
        if (c == '{') {
            if (std::size_t len = ScanTerm(text, pos)) {
                onTerm(TermMatch{pos, len, std::string(text.substr(pos + 1, len - 2))});
                pos += len;
                continue;
            }
        }
        onText(text.substr(pos, 1));
        ++pos;
    }
}

}  // namespace

bool IsTermCodePoint(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '/';
    }
    // Outside ASCII every letter, digit and mark counts; spaces, controls and the punctuation
    // and symbol blocks do not (so "{你好，世界}" with a full-width comma is no term).
    if (c <= 0xBF) return c == 0xAA || c == 0xB2 || c == 0xB3 || c == 0xB5 || c == 0xB9 || c == 0xBA;
    if (c == 0xD7 || c == 0xF7) return false;      // multiplication and division signs
    if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
    if (c >= 0x3000 && c <= 0x303F) return c >= 0x3005 && c <= 0x3007;  // CJK punctuation, but 々〆〇
    if (c >= 0xFE30 && c <= 0xFE4F) return false;                       // CJK compatibility forms
    if (c >= 0xFF00 && c <= 0xFF0F) return false;                       // full-width punctuation
    if (c >= 0xFF1A && c <= 0xFF20) return false;
    if (c >= 0xFF3B && c <= 0xFF40) return c == 0xFF3F;
    if (c >= 0xFF5B && c <= 0xFF65) return false;
    if (c == 0xFEFF || (c >= 0xE000 && c <= 0xF8FF)) return false;  // byte-order mark, private use
    if (c >= 0x1F000 && c <= 0x1FAFF) return false;                 // emoji and pictographs
    return true;
}

std::vector<TermMatch> FindTerms(std::string_view text) {
    std::vector<TermMatch> matches;
    Scan(
        text, false, [](std::string_view) {}, [&](TermMatch m) { matches.push_back(std::move(m)); });
    return matches;
}

std::string ReplaceTerms(std::string_view text, const TermLookup& lookup, bool unescape) {
    if (text.empty()) return std::string();
    std::string out;
    out.reserve(text.size());
    Scan(
        text, unescape, [&](std::string_view piece) { out += piece; },
        [&](const TermMatch& m) {
            std::optional<std::string> translation = lookup ? lookup(m.term) : std::nullopt;
            out += translation ? std::string_view(*translation) : text.substr(m.begin, m.length);
        });
    return out;
}

}  // namespace banked::localization
