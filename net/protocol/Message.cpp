/*
 * Converts between Message and its wire bytes, in the order flag, id, route, body. MessageHasId
 * and MessageHasRoute decide for both directions which parts are present, so encoder and decoder
 * agree on the layout as long as both ask them. The body carries no length of its own: it is
 * whatever follows the header, so the buffer must hold exactly one message. Failures come back as
 * an empty optional, with the reason stored if the caller passed a string.
 */
#include "net/protocol/Message.h"

namespace banked::net::pomelo {
namespace {

constexpr std::uint8_t kCompressRouteBit = 0x01;
constexpr std::uint8_t kGzipBit = 0x10;
constexpr int kMaxIdBytes = 5;  // 32 bits in 7-bit groups

template <typename T>
std::optional<T> Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return std::nullopt;
}

}  // namespace

bool MessageHasId(MessageType type) { return type == MessageType::Request || type == MessageType::Response; }

// A response carries no route; its id is what ties it to the request.
bool MessageHasRoute(MessageType type) { return type != MessageType::Response; }

std::optional<std::vector<std::uint8_t>> EncodeMessage(const Message& message, std::string* error) {
    using Bytes = std::vector<std::uint8_t>;
    if (message.type == MessageType::Request && message.id == 0)
        return Fail<Bytes>(error, "a request needs a non-zero id");
    // A response that has compressRoute set still encodes with the bit clear, since no route code
    // follows it.
    const bool compressed = MessageHasRoute(message.type) && message.compressRoute;
    // The length of a written-out route travels in one byte, hence the limit; a route sent as a
    // code is not measured.
    if (MessageHasRoute(message.type) && !compressed && message.route.size() > 255)
        return Fail<Bytes>(error, "route longer than 255 bytes: " + message.route.substr(0, 40) + "...");

    Bytes out;
    out.reserve(1 + kMaxIdBytes + 1 + message.route.size() + message.body.size());
    // The type sits above the route bit: a push with a route code gives 3 << 1 | 1 = 7, a plain
    // response gives 4.
    out.push_back(static_cast<std::uint8_t>(static_cast<std::uint8_t>(message.type) << 1) |
                  (compressed ? kCompressRouteBit : 0));
    if (MessageHasId(message.type)) {
        std::uint32_t id = message.id;
        // Low seven bits go first, and the high bit says another group follows: 300 becomes 0xAC
        // 0x02. The loop body runs before the test so that id 0 still takes one byte.
        do {
            std::uint8_t group = id & 0x7f;
            id >>= 7;
            if (id != 0) group |= 0x80;
            out.push_back(group);
        } while (id != 0);
    }
    if (MessageHasRoute(message.type)) {
        if (compressed) {
            // High byte first, as the decoder reads it: code 9 is sent as 0x00 0x09.
            out.push_back(static_cast<std::uint8_t>(message.routeCode >> 8));
            out.push_back(static_cast<std::uint8_t>(message.routeCode & 0xff));
        } else {
            out.push_back(static_cast<std::uint8_t>(message.route.size()));
            out.insert(out.end(), message.route.begin(), message.route.end());
        }
    }
    out.insert(out.end(), message.body.begin(), message.body.end());
    return out;
}

std::optional<Message> DecodeMessage(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.empty()) return Fail<Message>(error, "empty message");
    const std::uint8_t flag = bytes[0];
    const std::uint8_t type = (flag >> 1) & 0x07;
    // Three bits can hold 0 to 7, so 4 to 7 must be turned away before the cast to the enum.
    if (type > static_cast<std::uint8_t>(MessageType::Push))
        return Fail<Message>(error, "unknown message type " + std::to_string(type));
    if (flag & kGzipBit) return Fail<Message>(error, "gzip-compressed message bodies are not supported");

    Message m;
    m.type = static_cast<MessageType>(type);
    std::size_t pos = 1;
    if (MessageHasId(m.type)) {
        // Five groups can carry 35 bits, so the id is gathered in 64 bits and checked against the
        // 32-bit range after the loop. Shifts 0 to 28 are accepted; a sixth group would start at
        // 35 and is refused.
        std::uint64_t id = 0;
        for (int shift = 0;; shift += 7) {
            if (pos >= bytes.size()) return Fail<Message>(error, "message id runs off the end");
            if (shift >= 7 * kMaxIdBytes) return Fail<Message>(error, "message id longer than 32 bits");
            const std::uint8_t group = bytes[pos++];
            id |= std::uint64_t{group & 0x7fu} << shift;
            if ((group & 0x80) == 0) break;
        }
        if (id > UINT32_MAX) return Fail<Message>(error, "message id longer than 32 bits");
        m.id = static_cast<std::uint32_t>(id);
    }
    if (MessageHasRoute(m.type)) {
        if (flag & kCompressRouteBit) {
            if (pos + 2 > bytes.size()) return Fail<Message>(error, "route code runs off the end");
            m.compressRoute = true;
            m.routeCode = static_cast<std::uint16_t>((bytes[pos] << 8) | bytes[pos + 1]);
            pos += 2;
        } else {
            if (pos >= bytes.size()) return Fail<Message>(error, "route length missing");
            const std::size_t length = bytes[pos++];
            // A route may end exactly at the end of the buffer, which leaves an empty body.
            if (pos + length > bytes.size()) return Fail<Message>(error, "route runs off the end");
            m.route.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                           bytes.begin() + static_cast<std::ptrdiff_t>(pos + length));
            pos += length;
        }
    }
    m.body.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.end());
    return m;
}

}  // namespace banked::net::pomelo
