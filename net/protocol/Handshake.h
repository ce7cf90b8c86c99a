#pragma once
// The Pomelo handshake: the client opens with a JSON body naming itself and carrying the
// user object; the server answers with a code (200 accepted), the heartbeat interval and,
// when it uses one, the route dictionary; the client then acknowledges.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/protocol/RouteDictionary.h"

namespace banked::net::pomelo {

inline constexpr const char* kClientType = "banked-cpp";
inline constexpr const char* kClientVersion = "0.0.1";
inline constexpr int kHandshakeOk = 200;

// The handshake package body for this user object.
std::vector<std::uint8_t> HandshakeRequestBody(const nlohmann::json& user);

struct HandshakeAnswer {
    int code = 0;
    int heartbeatSeconds = 0;  // 0: the server wants no heartbeats
    RouteDictionary dictionary;
    nlohmann::json raw;  // the whole answer, handed to the caller's handshake callback
};

// The server's answer, or nothing with `error` set: not JSON, no code, a code other than
// 200, or a server that wants protobuf-encoded bodies (this client speaks JSON only).
std::optional<HandshakeAnswer> ParseHandshakeAnswer(std::span<const std::uint8_t> body, std::string* error);

}  // namespace banked::net::pomelo
