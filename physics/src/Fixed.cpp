#include "Fixed.h"

namespace pool {

std::uint64_t Isqrt64(std::uint64_t n) {
    if (n < 2) return n;
    // Start above the root (a power of two from the bit length), then Newton's iteration
    // decreases monotonically to the floor.
    int bits = 64 - __builtin_clzll(n);
    std::uint64_t x = std::uint64_t{1} << ((bits + 1) / 2);
    for (;;) {
        std::uint64_t y = (x + n / x) >> 1;
        if (y >= x) return x;
        x = y;
    }
}

std::uint64_t Isqrt128(unsigned __int128 n) {
    if ((n >> 64) == 0) return Isqrt64(static_cast<std::uint64_t>(n));
    int hiBits = 64 - __builtin_clzll(static_cast<std::uint64_t>(n >> 64));
    int bits = 64 + hiBits;
    unsigned __int128 x = static_cast<unsigned __int128>(1) << ((bits + 1) / 2);
    for (;;) {
        unsigned __int128 y = (x + n / x) >> 1;
        if (y >= x) return static_cast<std::uint64_t>(x);
        x = y;
    }
}

}  // namespace pool
