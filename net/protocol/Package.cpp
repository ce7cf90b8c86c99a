/*
 * Frames packages for a byte stream: a type byte, a three-byte body length with the high byte
 * first, then the body. EncodePackage writes one whole package, while PackageDecoder::Feed takes
 * the stream in pieces of any size and keeps a partial head or body between calls. Finished
 * packages are appended to the caller's vector, which Feed never clears, and those finished before
 * an error stay there.
 */
#include "net/protocol/Package.h"

#include <algorithm>

namespace banked::net::pomelo {

bool IsPackageType(std::uint8_t byte) { return byte >= 1 && byte <= 5; }

const char* PackageTypeName(PackageType type) {
    switch (type) {
        case PackageType::Handshake:
            return "handshake";
        case PackageType::HandshakeAck:
            return "handshake-ack";
        case PackageType::Heartbeat:
            return "heartbeat";
        case PackageType::Data:
            return "data";
        case PackageType::Kick:
            return "kick";
    }
    return "unknown";
}

std::vector<std::uint8_t> EncodePackage(PackageType type, std::span<const std::uint8_t> body) {
    // A valid package has at least its head, so an empty result can only mean the body was too
    // large.
    if (body.size() > kMaxPackageBody) return {};
    std::vector<std::uint8_t> out;
    out.reserve(kPackageHeadBytes + body.size());
    const auto n = static_cast<std::uint32_t>(body.size());
    out.push_back(static_cast<std::uint8_t>(type));
    // A body of 300 bytes gives the length bytes 0x00 0x01 0x2C.
    out.push_back(static_cast<std::uint8_t>((n >> 16) & 0xff));
    out.push_back(static_cast<std::uint8_t>((n >> 8) & 0xff));
    out.push_back(static_cast<std::uint8_t>(n & 0xff));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool PackageDecoder::Feed(std::span<const std::uint8_t> bytes, std::vector<Package>& out) {
    // After an error the position of the next head is unknown, so the decoder takes no more input.
    if (Failed()) return false;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (headFill_ < kPackageHeadBytes) {
            // Checked on the first head byte, so a stream that is out of step fails before its
            // length is read.
            if (headFill_ == 0 && !IsPackageType(bytes[pos])) {
                error_ = "not a package type: " + std::to_string(bytes[pos]);
                return false;
            }
            head_[headFill_++] = bytes[pos++];
            if (headFill_ < kPackageHeadBytes) continue;
            bodyLength_ = (std::size_t{head_[1]} << 16) | (std::size_t{head_[2]} << 8) | head_[3];
            // Tested before the reserve below, so a declared length over the limit allocates
            // nothing.
            if (bodyLength_ > maxBody_) {
                error_ = "package length " + std::to_string(bodyLength_) + " over the limit of " +
                         std::to_string(maxBody_);
                return false;
            }
            current_.type = static_cast<PackageType>(head_[0]);
            current_.body.clear();
            current_.body.reserve(bodyLength_);
        }
        // Reached in the same pass as the last head byte, even with no input left. A package with
        // length 0 therefore takes 0 bytes and completes at once instead of waiting for the next
        // call.
        const std::size_t take = std::min(bodyLength_ - current_.body.size(), bytes.size() - pos);
        current_.body.insert(current_.body.end(), bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                             bytes.begin() + static_cast<std::ptrdiff_t>(pos + take));
        pos += take;
        if (current_.body.size() == bodyLength_) {
            out.push_back(std::move(current_));
            current_ = Package{};
            headFill_ = 0;
            bodyLength_ = 0;
        }
    }
    return true;
}

}  // namespace banked::net::pomelo
