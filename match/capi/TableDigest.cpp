/*
 * Hashes the balls' fields byte by byte into a hex text; a null ball is skipped and adds nothing.
 */
#include "match/capi/TableDigest.h"

#include <cstdint>
#include <cstdio>

namespace banked::match::capi {
namespace {

constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

std::uint64_t Mix(std::uint64_t hash, std::int32_t value) {
    // Unsigned, so the shifts are well defined for negatives too: 258 feeds bytes 2, 1, 0, 0 and
    // -1 feeds 255 four times.
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        hash ^= (v >> (8 * i)) & 0xffu;
        hash *= kPrime;
    }
    return hash;
}

}  // namespace

std::string TableDigest(const core::BallInfoList& balls) {
    std::uint64_t hash = kOffset;
    for (const auto& ball : balls) {
        if (!ball) continue;
        hash = Mix(Mix(Mix(Mix(hash, ball->idx), ball->alive), ball->posx), ball->posy);
    }
    // Sixteen digits and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace banked::match::capi
