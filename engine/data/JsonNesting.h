#pragma once
// How deeply a JSON text nests, counted before it is parsed: the parser recurses once per level,
// so a hostile text of a million brackets must be refused without being handed to it.
#include <cstddef>
#include <string_view>

namespace banked::engine {

// The deepest nesting of arrays and objects in `text`, brackets inside strings skipped. It stops
// counting once past `limit` (so a hostile text costs one pass at most); malformed text is left
// for the parser to refuse.
std::size_t JsonNestingDepth(std::string_view text, std::size_t limit);

}  // namespace banked::engine
