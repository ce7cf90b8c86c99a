/*
 * Builds the body that opens the handshake and turns the server's reply into settings for the
 * connection. The reply passes through a chain of checks, JSON object, then code, then body
 * encoding, and the first one that fails ends the parse with its reason. The heartbeat and route
 * dictionary are read after the code is accepted.
 */
#include "net/protocol/Handshake.h"

#include "net/protocol/JsonBody.h"

namespace banked::net::pomelo {
namespace {

std::optional<HandshakeAnswer> Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> HandshakeRequestBody(const nlohmann::json& user) {
    // A null user becomes an empty object, so the user member is present even when the caller has
    // nothing to send.
    nlohmann::json body = {
        {"sys", {{"type", kClientType}, {"version", kClientVersion}, {"rsa", nlohmann::json::object()}}},
        {"user", user.is_null() ? nlohmann::json::object() : user},
    };
    const std::string text = body.dump();
    return {text.begin(), text.end()};
}

std::optional<HandshakeAnswer> ParseHandshakeAnswer(std::span<const std::uint8_t> body, std::string* error) {
    std::string why;
    std::optional<nlohmann::json> parsed = ParseJsonBody(body, &why);
    if (!parsed) return Fail(error, "handshake answer is not a JSON object (" + why + ")");
    nlohmann::json& j = *parsed;
    if (!j.is_object()) return Fail(error, "handshake answer is not a JSON object");
    auto code = j.find("code");
    if (code == j.end() || !code->is_number_integer()) return Fail(error, "handshake answer has no code");
    HandshakeAnswer answer;
    answer.code = code->get<int>();
    if (answer.code == 501) return Fail(error, "the server refused this client's version (code 501)");
    if (answer.code != kHandshakeOk)
        return Fail(error, "the server refused the handshake with code " + std::to_string(answer.code));
    const auto found = j.find("sys");
    const nlohmann::json sys = found != j.end() ? *found : nlohmann::json::object();
    // Without a usable sys object the answer is still accepted, with heartbeats off and the
    // dictionary as default-constructed.
    if (sys.is_object()) {
        const auto proto = sys.find("useProto");
        if (proto != sys.end() && !proto->is_null() && !proto->is_boolean())
            return Fail(error, std::string("handshake answer's useProto is ") + proto->type_name() +
                                   ", not true or false");
        if (proto != sys.end() && *proto == true)
            return Fail(error, "the server wants protobuf-encoded bodies; this client speaks JSON only");
        auto hb = sys.find("heartbeat");
        if (hb != sys.end() && hb->is_number()) {
            const double seconds = hb->get<double>();
            // Rounds to whole seconds, so 2.5 becomes 3. An interval of 0.3 rounds down to 0,
            // which would mean no heartbeats, and the next line raises it to 1.
            answer.heartbeatSeconds = seconds > 0 && seconds < 3600 ? static_cast<int>(seconds + 0.5) : 0;
            if (seconds > 0 && answer.heartbeatSeconds == 0) answer.heartbeatSeconds = 1;
        }
        answer.dictionary = RouteDictionary::FromHandshake(sys);
    }
    answer.raw = std::move(j);
    return answer;
}

}  // namespace banked::net::pomelo
