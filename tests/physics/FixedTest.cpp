// Integer square roots: exact floors everywhere, including the edges of their ranges.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "Fixed.h"

namespace pool {
namespace {

// Checks the integer square roots by the definition of a floor, r * r <= n < (r + 1) * (r + 1),
// rather than against another root function. The squares are taken in 128 bits because for r =
// 4294967295 the upper one is 2^64, which would wrap to 0 in 64 bits.
bool IsFloorRoot64(std::uint64_t n, std::uint64_t r) {
    unsigned __int128 rr = static_cast<unsigned __int128>(r) * r;
    unsigned __int128 next = static_cast<unsigned __int128>(r + 1) * (r + 1);
    return rr <= n && next > n;
}

TEST(Isqrt64, IsTheExactFloorAtEdges) {
    // 0xfffffffe00000001 is 4294967295 squared, the largest square in 64 bits; the value just
    // below it must give 4294967294.
    const std::uint64_t cases[] = {0,
                                   1,
                                   2,
                                   3,
                                   4,
                                   15,
                                   16,
                                   17,
                                   255,
                                   256,
                                   65535,
                                   65536,
                                   4294967295ull,
                                   4294967296ull,
                                   0xfffffffe00000001ull,
                                   0xfffffffe00000000ull,
                                   0xffffffffffffffffull,
                                   (1ull << 62),
                                   (1ull << 62) - 1};
    for (std::uint64_t n : cases) EXPECT_TRUE(IsFloorRoot64(n, Isqrt64(n))) << n;
}

TEST(Isqrt64, IsTheExactFloorForRandomAndSquareNeighbours) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200000; ++i) {
        // The random shift varies the bit length, so small numbers are tested as well as huge
        // ones.
        std::uint64_t n = rng() >> (rng() % 64);
        ASSERT_TRUE(IsFloorRoot64(n, Isqrt64(n))) << n;
        std::uint64_t r = rng() >> 32;
        // r is below 2^32, so its square fits. For r = 0 the first value wraps to the largest
        // 64-bit number, still a valid input.
        for (std::uint64_t m : {r * r - 1, r * r, r * r + 1}) ASSERT_TRUE(IsFloorRoot64(m, Isqrt64(m))) << m;
    }
}

TEST(Isqrt128, IsTheExactFloor) {
    std::mt19937_64 rng(11);
    for (int i = 0; i < 100000; ++i) {
        unsigned __int128 n = (static_cast<unsigned __int128>(rng() >> (rng() % 64)) << 60) | rng();
        n >>= 2;  // below 2^126
        std::uint64_t r = Isqrt128(n);
        unsigned __int128 rr = static_cast<unsigned __int128>(r) * r;
        unsigned __int128 next = static_cast<unsigned __int128>(r + 1) * (r + 1);
        ASSERT_TRUE(rr <= n && next > n);
    }
}

}  // namespace
}  // namespace pool
