#pragma once
// Pomelo messages, the body of a data package: a flag byte (type in bits 1-3, bit 0 set
// when the route is a 2-byte dictionary code, bit 4 for a gzip body), the request id as a
// base-128 varint (requests and responses), the route (requests, notifies, pushes) and the
// body bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace banked::net::pomelo {

enum class MessageType : std::uint8_t { Request = 0, Notify = 1, Response = 2, Push = 3 };

struct Message {
    MessageType type = MessageType::Request;
    std::uint32_t id = 0;
    bool compressRoute = false;  // the route travels as routeCode
    std::uint16_t routeCode = 0;
    std::string route;
    std::vector<std::uint8_t> body;
};

bool MessageHasId(MessageType type);
bool MessageHasRoute(MessageType type);

// The encoded bytes, or nothing with `error` set (a route longer than 255 bytes, a request
// without an id).
std::optional<std::vector<std::uint8_t>> EncodeMessage(const Message& message, std::string* error = nullptr);

// The message, or nothing with `error` set: an empty buffer, an unknown type, a gzip body (not
// spoken by this client), an id that runs off the end or past 32 bits, a truncated route.
std::optional<Message> DecodeMessage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace banked::net::pomelo
