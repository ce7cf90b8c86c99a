/*
 * Checks the message codec against exact bytes, then together with the package framing. Encode
 * cases build a message with Make, compare the encoded bytes and decode them again; error cases
 * expect a refusal with a telling message. The large-frame tests send a push through both layers,
 * message inside package, cut the result into reads and demand the same bytes after a full round
 * trip.
 */
#include "net/protocol/Message.h"

#include "net/protocol/Package.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace banked::net::pomelo {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes B(std::initializer_list<int> v) {
    Bytes out;
    for (int x : v) out.push_back(static_cast<std::uint8_t>(x));
    return out;
}
// Takes a by value, so the head bytes given as a temporary are extended and moved out without
// touching the caller's data.
Bytes Cat(Bytes a, const std::string& s) {
    a.insert(a.end(), s.begin(), s.end());
    return a;
}

// The defaults describe a message with its route spelled out. With compress set, the code is what
// goes on the wire, and the route text is ignored by the encoder.
Message Make(MessageType type, std::uint32_t id, std::string route, std::string body, bool compress = false,
             std::uint16_t code = 0) {
    Message m;
    m.type = type;
    m.id = id;
    m.route = std::move(route);
    m.compressRoute = compress;
    m.routeCode = code;
    m.body.assign(body.begin(), body.end());
    return m;
}

struct EncodeCase {
    const char* name;
    Message message;
    Bytes expected;
};

class MessageEncode : public ::testing::TestWithParam<EncodeCase> {};

// The bytes are those the server's own codec writes and reads for the same message.
TEST_P(MessageEncode, BytesAndRoundTrip) {
    const auto& c = GetParam();
    auto bytes = EncodeMessage(c.message);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, c.expected);
    auto back = DecodeMessage(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->type, c.message.type);
    // An id goes on the wire only for types that have one; for the others the decoder must leave
    // 0, whatever the sender's message held.
    EXPECT_EQ(back->id, MessageHasId(c.message.type) ? c.message.id : 0u);
    EXPECT_EQ(back->compressRoute, c.message.compressRoute && MessageHasRoute(c.message.type));
    // A compressed route comes back as its code alone. The text is not compared, since decoding
    // here has no dictionary to look it up in.
    if (back->compressRoute) {
        EXPECT_EQ(back->routeCode, c.message.routeCode);
    } else if (MessageHasRoute(c.message.type)) {
        EXPECT_EQ(back->route, c.message.route);
    }
    EXPECT_EQ(back->body, c.message.body);
}

// The first byte is the type shifted left by one, with the lowest bit set for a compressed route:
// a push is 0x06, or 0x07 compressed. Ids follow in groups of seven bits, lowest first, with the
// high bit set while more follow: 300 is 2 * 128 + 44, so 0xac (44 + 0x80) and then 0x02. The
// largest id needs five bytes, the last holding just four bits. A plain route has a one-byte
// length before it; a route code is two bytes, high byte first, so 0x0102 gives 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageEncode,
    ::testing::Values(
        EncodeCase{"request", Make(MessageType::Request, 1, "a.b.c", "{}"), Cat(B({0x00, 1, 5}), "a.b.c{}")},
        EncodeCase{"request_two_byte_id", Make(MessageType::Request, 300, "r", "x"),
                   Cat(B({0x00, 0xac, 0x02, 1}), "rx")},
        EncodeCase{"request_max_id", Make(MessageType::Request, 0xffffffffu, "r", ""),
                   Cat(B({0x00, 0xff, 0xff, 0xff, 0xff, 0x0f, 1}), "r")},
        EncodeCase{"request_compressed", Make(MessageType::Request, 2, "ignored", "{}", true, 0x0102),
                   Cat(B({0x01, 2, 0x01, 0x02}), "{}")},
        EncodeCase{"notify", Make(MessageType::Notify, 0, "n.x", "1"), Cat(B({0x02, 3}), "n.x1")},
        EncodeCase{"response", Make(MessageType::Response, 127, "", "{\"a\":1}"),
                   Cat(B({0x04, 0x7f}), "{\"a\":1}")},
        EncodeCase{"response_id_128", Make(MessageType::Response, 128, "", ""), B({0x04, 0x80, 0x01})},
        EncodeCase{"push", Make(MessageType::Push, 0, "play.hit", "{}"), Cat(B({0x06, 8}), "play.hit{}")},
        EncodeCase{"push_compressed", Make(MessageType::Push, 0, "", "{}", true, 9),
                   Cat(B({0x07, 0, 9}), "{}")},
        EncodeCase{"push_empty_route", Make(MessageType::Push, 0, "", ""), B({0x06, 0})}),
    [](const auto& info) { return std::string(info.param.name); });

// The route length has one byte, so 255 characters pass and 256 are refused instead of wrapping to
// 0. A request with id 0 is refused too.
TEST(MessageEncodeErrors, LongRouteAndMissingIdAreRefused) {
    std::string error;
    EXPECT_FALSE(EncodeMessage(Make(MessageType::Request, 1, std::string(256, 'r'), ""), &error));
    EXPECT_NE(error.find("255"), std::string::npos);
    EXPECT_TRUE(EncodeMessage(Make(MessageType::Request, 1, std::string(255, 'r'), "")));
    EXPECT_FALSE(EncodeMessage(Make(MessageType::Request, 0, "r", ""), &error));
}

struct BadCase {
    const char* name;
    Bytes bytes;
    const char* errorPart;
};

class MessageDecodeErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(MessageDecodeErrors, Refused) {
    std::string error;
    EXPECT_FALSE(DecodeMessage(GetParam().bytes, &error));
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
}

// 0x08 would be type 4, one past push. 0x14 is a response (0x04) with the gzip bit 0x10 added. The
// fifth id byte may carry only four bits, as 28 are already used: 0x1f has five, and id_too_long
// still has its continuation bit set there. In route_cut the length promises 10 bytes and 4
// follow.
INSTANTIATE_TEST_SUITE_P(
    Truncated, MessageDecodeErrors,
    ::testing::Values(BadCase{"empty", {}, "empty"},
                      BadCase{"unknown_type", B({0x08}), "unknown message type"},
                      BadCase{"gzip", B({0x14, 1}), "gzip"},
                      BadCase{"id_cut_short", B({0x04, 0x80}), "runs off"},
                      BadCase{"id_missing", B({0x04}), "runs off"},
                      BadCase{"id_too_long", B({0x04, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}), "32 bits"},
                      BadCase{"id_over_32_bits", B({0x04, 0xff, 0xff, 0xff, 0xff, 0x1f}), "32 bits"},
                      BadCase{"route_code_cut", B({0x07, 0}), "route code"},
                      BadCase{"route_length_missing", B({0x06}), "route length"},
                      BadCase{"route_cut", Cat(B({0x06, 10}), "play"), "route runs off"}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames of 64 KiB and more, fed to the decoder in the client's socket-read size (and in odd
// sizes that split the head): one package comes out, its message decodes, and encoding that
// message again gives back the very bytes that came in.
struct LargeFrameCase {
    const char* name;
    std::size_t bodyBytes;
    std::size_t chunk;
};

class LargeFrame : public ::testing::TestWithParam<LargeFrameCase> {};

TEST_P(LargeFrame, DecodesAndEncodesBackTheSameBytes) {
    const auto& c = GetParam();
    std::string body(c.bodyBytes, ' ');
    // The letters repeat every 26 bytes, and i / 251 shifts them now and then, so lost or
    // misplaced stretches are likely to change the body instead of matching by chance.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    const Message push = Make(MessageType::Push, 0, "pvp.sync", body);
    auto message = EncodeMessage(push);
    ASSERT_TRUE(message);
    const Bytes frame = EncodePackage(PackageType::Data, *message);
    ASSERT_EQ(frame.size(), kPackageHeadBytes + message->size());
    // Guards the table itself: a case whose frame is under 64 KiB would not test what this suite
    // is for.
    ASSERT_GE(frame.size(), std::size_t{64 * 1024});

    PackageDecoder decoder;
    std::vector<Package> packages;
    for (std::size_t pos = 0; pos < frame.size(); pos += c.chunk) {
        // The last read is cut to what is left, so the span stays inside the frame.
        const std::size_t n = std::min(c.chunk, frame.size() - pos);
        ASSERT_TRUE(decoder.Feed(std::span(frame.data() + pos, n), packages));
        if (pos + n < frame.size()) {
            EXPECT_TRUE(packages.empty()) << "a package before the last byte, at " << pos;
        }
    }
    ASSERT_EQ(packages.size(), 1u);
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(packages[0].type, PackageType::Data);
    auto decoded = DecodeMessage(packages[0].body);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->route, "pvp.sync");
    EXPECT_EQ(decoded->body, push.body);
    // Encoding what was decoded, not the original push, also shows that the decoder kept the type
    // and the uncompressed route.
    auto again = EncodeMessage(*decoded);
    ASSERT_TRUE(again);
    EXPECT_EQ(EncodePackage(PackageType::Data, *again), frame);
}

// The message adds 10 bytes to the body: flag, route length and the 8 letters of pvp.sync. The
// package head adds 4, so the first case makes a frame of exactly 65536 bytes. AtTheCap fills the
// package body to the last byte allowed. OddReads makes a frame of 200014 bytes, fed in 49 reads
// with a short last one. OneRead offers 2 MiB per read, more than the frame, so a single Feed gets
// it all.
INSTANTIATE_TEST_SUITE_P(Sizes, LargeFrame,
                         ::testing::Values(LargeFrameCase{"Exactly64KiB", 64 * 1024 - 4 - 10,
                                                          64 * 1024},  // head + flag + route
                                           LargeFrameCase{"LengthUsesAllThreeBytes", 0x012345, 64 * 1024},
                                           LargeFrameCase{"OddReads", 200000, 4099},
                                           LargeFrameCase{"AtTheCap", kMaxPackageBody - 10, 64 * 1024},
                                           LargeFrameCase{"OneRead", 100000, 1 << 21}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::net::pomelo
