// Feeds arbitrary bytes to the client's package decoder, in chunks the input itself chooses
// (as reads from a socket would split them), and decodes every package the way the client
// does: handshake answers, kicks and data messages with their JSON bodies.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/protocol/Handshake.h"
#include "net/protocol/Message.h"
#include "net/protocol/Package.h"

namespace {

using namespace banked::net::pomelo;

void Decode(const Package& p, const RouteDictionary& dict) {
    std::string error;
    switch (p.type) {
        case PackageType::Handshake:
            (void)ParseHandshakeAnswer(p.body, &error);
            break;
        case PackageType::Kick:
            (void)nlohmann::json::parse(p.body.begin(), p.body.end(), nullptr, false);
            break;
        case PackageType::Data: {
            auto m = DecodeMessage(p.body, &error);
            if (!m) break;
            if (m->compressRoute) (void)dict.RouteOf(m->routeCode);
            auto body = nlohmann::json::parse(m->body.begin(), m->body.end(), nullptr, false);
            if (!body.is_discarded())
                (void)body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            // What decoded must encode again (routes up to 255 bytes always fit).
            if (!EncodeMessage(*m) && !(m->type == MessageType::Request && m->id == 0)) __builtin_trap();
            break;
        }
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the chunk size, so the fuzzer explores splits across reads.
    const std::size_t chunk = 1 + data[0] % 64;
    std::span<const std::uint8_t> rest(data + 1, size - 1);
    PackageDecoder decoder(64 * 1024);
    RouteDictionary dict;
    dict.Add("play.hit", 9);
    std::vector<Package> out;
    while (!rest.empty()) {
        const std::size_t n = std::min(chunk, rest.size());
        const bool ok = decoder.Feed(rest.first(n), out);
        for (const auto& p : out) Decode(p, dict);
        out.clear();
        if (!ok) break;
        rest = rest.subspan(n);
    }
    return 0;
}
