#pragma once
// JSON from the server's bytes (handshake answers, responses, pushes, kicks), read without
// letting a hostile body take the client down: text nested deeper than any real message is
// refused before it is parsed, since the values it would build are copied and printed by
// recursion that a few hundred thousand levels would run off the I/O thread's stack.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace banked::net::pomelo {

// Far deeper than any message of the game (a handful of levels).
inline constexpr std::size_t kMaxJsonDepth = 64;

// The value, or nothing with `error` set: "not JSON" (bad syntax, bad UTF-8) or "nested
// deeper than 64 levels".
std::optional<nlohmann::json> ParseJsonBody(std::span<const std::uint8_t> bytes, std::string* error,
                                            std::size_t maxDepth = kMaxJsonDepth);

}  // namespace banked::net::pomelo
