#pragma once
// 16.16 fixed point and integer square roots. Every operation is exact integer arithmetic, so
// results are the same at every optimisation level and on every machine.
#include <cstdint>

// For the small per-ball steps of the tick, which the compiler would otherwise call: the call
// costs more than the step.
#define POOL_ALWAYS_INLINE inline __attribute__((always_inline))

namespace pool {

using i64 = std::int64_t;
using i128 = __int128;  // only for the discriminant of time-of-impact equations

constexpr i64 kOne = 65536;

// floor(sqrt(n)) for n >= 0.
std::uint64_t Isqrt64(std::uint64_t n);
// floor(sqrt(n)) for n >= 0 (n < 2^126).
std::uint64_t Isqrt128(unsigned __int128 n);
// ceil(sqrt(n)).
inline std::uint64_t IsqrtCeil128(unsigned __int128 n) {
    std::uint64_t r = Isqrt128(n);
    return (static_cast<unsigned __int128>(r) * r < n) ? r + 1 : r;
}

inline i64 Abs(i64 v) { return v < 0 ? -v : v; }
inline i64 Clamp(i64 v, i64 lo, i64 hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline i64 Min(i64 a, i64 b) { return a < b ? a : b; }
inline i64 Max(i64 a, i64 b) { return a > b ? a : b; }

// Length of (x, y); |x|, |y| < 2^31.
inline i64 Length(i64 x, i64 y) {
    return static_cast<i64>(Isqrt64(static_cast<std::uint64_t>(x * x + y * y)));
}

// Fixed-point multiply: a * b / 65536, truncated toward zero (symmetric, so no drift by sign).
inline i64 MulQ(i64 a, i64 b) { return (a * b) / kOne; }

// Round a Q8 length to whole physics units, halves upward.
inline std::int32_t Q8ToUnits(i64 q8) { return static_cast<std::int32_t>((q8 + 128) >> 8); }

}  // namespace pool
