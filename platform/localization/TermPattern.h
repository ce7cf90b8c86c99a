#pragma once
// Terms in shown texts: "{Menu/Play}" names the translation of the term "Menu/Play". A term
// is one or more word characters or slashes between braces; word characters are letters,
// digits and '_' in any script, so "{菜单/开始}" is a term too. Doubled braces ("{{", "}}")
// are escapes for a literal brace and never open or close a term; a brace that closes no
// term (an unclosed "{Menu", "{a b}") is ordinary text and is shown as it is.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace banked::localization {

struct TermMatch {
    std::size_t begin = 0;   // offset of the opening brace
    std::size_t length = 0;  // bytes from the opening to the closing brace, both included
    std::string term;        // the text between the braces
};

// Every term of `text`, left to right and without overlap.
std::vector<TermMatch> FindTerms(std::string_view text);

using TermLookup = std::function<std::optional<std::string>(std::string_view term)>;

// Replaces every term that `lookup` translates; a term without a translation stays as it
// was, braces included. With `unescape`, doubled braces outside terms become single ones (for
// texts shown as they are; formats keep them for the formatting step).
std::string ReplaceTerms(std::string_view text, const TermLookup& lookup, bool unescape = false);

// True for a code point that may appear in a term.
bool IsTermCodePoint(char32_t c);

}  // namespace banked::localization
