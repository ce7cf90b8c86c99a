#include "net/protocol/JsonBody.h"

namespace banked::net::pomelo {
namespace {

// The deepest nesting of arrays and objects in the text, counting brackets outside strings.
// Stops counting once past `limit`; malformed text is left for the parser to refuse.
std::size_t NestingDepth(std::span<const std::uint8_t> bytes, std::size_t limit) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (std::uint8_t c : bytes) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonBody(std::span<const std::uint8_t> bytes, std::string* error,
                                            std::size_t maxDepth) {
    if (NestingDepth(bytes, maxDepth) > maxDepth) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    nlohmann::json value = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (value.is_discarded()) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    return value;
}

}  // namespace banked::net::pomelo
