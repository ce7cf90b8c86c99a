#pragma once
// Pomelo package framing: every package on the socket is a type byte, a 3-byte big-endian
// body length and the body. The decoder is fed whatever the socket delivers and hands out
// whole packages; a bad type byte or a length over the cap fails it for good (the
// connection must be closed: the stream can no longer be trusted).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace banked::net::pomelo {

enum class PackageType : std::uint8_t {
    Handshake = 1,
    HandshakeAck = 2,
    Heartbeat = 3,
    Data = 4,
    Kick = 5,
};

inline constexpr std::size_t kPackageHeadBytes = 4;
// No message of the game comes near this; a larger length is a broken or hostile peer, and
// allocating it would let one packet take the client's memory.
inline constexpr std::size_t kMaxPackageBody = 1u << 20;

struct Package {
    PackageType type = PackageType::Data;
    std::vector<std::uint8_t> body;
};

bool IsPackageType(std::uint8_t byte);
const char* PackageTypeName(PackageType type);

// The framed bytes; empty when the body is larger than kMaxPackageBody.
std::vector<std::uint8_t> EncodePackage(PackageType type, std::span<const std::uint8_t> body = {});

class PackageDecoder {
  public:
    explicit PackageDecoder(std::size_t maxBody = kMaxPackageBody) : maxBody_(maxBody) {}

    // Appends the bytes and moves every completed package to `out`. Returns false once the
    // stream is broken (see Error()); packages completed before the fault are still handed out.
    bool Feed(std::span<const std::uint8_t> bytes, std::vector<Package>& out);

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // Bytes of an unfinished package are buffered.
    bool Pending() const { return headFill_ > 0; }

  private:
    std::size_t maxBody_;
    std::uint8_t head_[kPackageHeadBytes] = {};
    std::size_t headFill_ = 0;
    std::size_t bodyLength_ = 0;
    Package current_;
    std::string error_;
};

}  // namespace banked::net::pomelo
