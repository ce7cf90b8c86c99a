#include "Fixed.h"

#include <array>

namespace pool {
namespace {

// sqrt(t) * 16 for t < 256, rounded: the first guess of the integer roots below.
constexpr std::array<std::uint16_t, 256> MakeRootTable() {
    std::array<std::uint16_t, 256> table{};
    for (std::uint32_t t = 0; t < 256; ++t) {
        std::uint32_t target = t * 256 * 4;  // (sqrt(t) * 16)^2 * 4, so the root is 2 * sqrt(t) * 16
        std::uint32_t r = 0;
        while ((r + 1) * (r + 1) <= target) ++r;
        table[t] = static_cast<std::uint16_t>((r + 1) / 2);
    }
    return table;
}
constexpr std::array<std::uint16_t, 256> kRoot = MakeRootTable();

}  // namespace

std::uint64_t Isqrt64(std::uint64_t n) {
    if (n < 2) return n;
    // Guess from the top eight bits (within 1%), two Newton steps (error below one), then settle
    // on the floor exactly.
    int bits = 64 - __builtin_clzll(n);
    int e = bits > 8 ? bits - 8 : 0;
    e += e & 1;
    std::uint64_t t = n >> e;
    std::uint64_t x = (static_cast<std::uint64_t>(kRoot[t]) << (e / 2)) >> 4;
    if (x == 0) x = 1;
    x = (x + n / x) >> 1;
    x = (x + n / x) >> 1;
    // x <= 2^32 here; (x + 1)^2 can need 65 bits only when x = 2^32 - 1, which the first
    // test below already settles for every n < 2^64.
    while (x > 0xffffffffull || x * x > n) --x;
    while (x < 0xffffffffull && (x + 1) * (x + 1) <= n) ++x;
    return x;
}

std::uint64_t Isqrt128(unsigned __int128 n) {
    if ((n >> 64) == 0) return Isqrt64(static_cast<std::uint64_t>(n));
    int hiBits = 64 - __builtin_clzll(static_cast<std::uint64_t>(n >> 64));
    int bits = 64 + hiBits;
    // The root of the top 62 bits scaled back up lies above the root by a part in 2^30 at most;
    // one Newton step brings it within a few units, and the steps below settle it exactly.
    int e = bits - 62;
    e += e & 1;
    unsigned __int128 x = static_cast<unsigned __int128>(Isqrt64(static_cast<std::uint64_t>(n >> e)) + 1)
                          << (e / 2);
    x = (x + n / x) >> 1;
    while (x * x > n) --x;
    while ((x + 1) * (x + 1) <= n) ++x;
    return static_cast<std::uint64_t>(x);
}

}  // namespace pool
