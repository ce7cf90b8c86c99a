/*
 * Turns raw bytes into a JSON value through two gates, a nesting scan of the text and then the
 * parse, and reports either refusal through the optional error string.
 */
#include "net/protocol/JsonBody.h"

#include <string_view>

#include "engine/data/JsonNesting.h"

namespace banked::net::pomelo {

std::optional<nlohmann::json> ParseJsonBody(std::span<const std::uint8_t> bytes, std::string* error,
                                            std::size_t maxDepth) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (engine::JsonNestingDepth(text, maxDepth) > maxDepth) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value,
    // tested next.
    nlohmann::json value = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (value.is_discarded()) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    return value;
}

}  // namespace banked::net::pomelo
