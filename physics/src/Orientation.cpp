#include "Orientation.h"

#include "Cpu.h"

#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pool {
namespace {

constexpr int kQ = 30;

i64 Mul30(i64 a, i64 b) { return (a * b) >> kQ; }

}  // namespace

Quat Quat::FromDoubles(double w, double x, double y, double z) {
    Quat q;
    const double in[4] = {w, x, y, z};
    i64 out[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(in[i])) return Quat{};
        double c = in[i] < -2.0 ? -2.0 : (in[i] > 2.0 ? 2.0 : in[i]);
        out[i] = static_cast<i64>(std::llround(c * static_cast<double>(kOneQ30)));
    }
    q.w = out[0];
    q.x = out[1];
    q.y = out[2];
    q.z = out[3];
    if (q.w == 0 && q.x == 0 && q.y == 0 && q.z == 0) return Quat{};
    // A quaternion read back from a world is already of unit length to Q30; keeping it as it is
    // lets another world take over an orientation exactly.
    i64 n2 = Mul30(q.w, q.w) + Mul30(q.x, q.x) + Mul30(q.y, q.y) + Mul30(q.z, q.z);
    if (Abs(n2 - kOneQ30) > (kOneQ30 >> 20)) q.Normalize();
    return q;
}

void Quat::Normalize() {
    // Components stay below 2^31 (|q| at most 2 before this), so the squares sum below 2^64.
    std::uint64_t n2 = static_cast<std::uint64_t>(w * w) + static_cast<std::uint64_t>(x * x) +
                       static_cast<std::uint64_t>(y * y) + static_cast<std::uint64_t>(z * z);
    i64 len = static_cast<i64>(Isqrt64(n2));
    if (len == 0) {
        *this = Quat{};
        return;
    }
    w = w * kOneQ30 / len;
    x = x * kOneQ30 / len;
    y = y * kOneQ30 / len;
    z = z * kOneQ30 / len;
}

namespace {

// The halvings that bring the half angle to a quarter radian or below, and the half angle itself
// divided by 2^(k+1), in Q30. Series for cos and sin are taken there, where they are exact to
// Q30, and doubled back up k times: cos 2x = 2 cos^2 x - 1, (sin 2x) axis = 2 cos x (sin x) axis.
struct HalfAngle {
    int k = 0;
    i64 hx = 0, hy = 0, hz = 0;
};

// The fewest halvings that bring the half angle's bound to a quarter or below, from its bit width.
inline int Halvings(i64 ax, i64 ay, i64 az) {
    const i64 bound = (Abs(ax) + Abs(ay) + Abs(az)) / 2;  // the half angle's bound, 16.16
    if (bound <= kOne / 4) return 0;
    int k = 64 - __builtin_clzll(static_cast<unsigned long long>(bound)) - 14;  // leaves 14 bits
    if ((bound >> (k - 1)) <= kOne / 4) --k;                                    // exactly 2^14 with 15
    return k;
}

constexpr i64 kToQ30 = i64{1} << (kQ - 16);

inline HalfAngle Halve(i64 ax, i64 ay, i64 az) {
    HalfAngle h;
    const int k = Halvings(ax, ay, az);
    // Divided by 2^(k+1), truncating toward zero as a division does, without a divide.
    auto half = [k](i64 v) { return (v + ((v >> 63) & ((i64{2} << k) - 1))) >> (k + 1); };
    h.k = k;
    h.hx = half(ax * kToQ30);
    h.hy = half(ay * kToQ30);
    h.hz = half(az * kToQ30);
    return h;
}

// cos h and sin(h) / h of the halved angle, by their series to the sixth power, from h^2. The
// half angle is at most a quarter radian (2^28 in Q30), so its even powers are below 2^26 and
// never negative: they are divided as 32-bit unsigned values, the same quotients for less work.
struct Series {
    i64 c, sinc;
};

inline Series CosSinc(std::uint32_t h2) {
    const std::uint32_t h4 = static_cast<std::uint32_t>((std::uint64_t{h2} * h2) >> kQ);
    const std::uint32_t h6 = static_cast<std::uint32_t>((std::uint64_t{h4} * h2) >> kQ);
    const i64 one = Quat::kOneQ30;
    return {one - i64{h2 / 2} + i64{h4 / 24} - i64{h6 / 720},
            one - i64{h2 / 6} + i64{h4 / 120} - i64{h6 / 5040}};
}

inline Series CosSinc(const HalfAngle& h) {
    return CosSinc(static_cast<std::uint32_t>(Mul30(h.hx, h.hx) + Mul30(h.hy, h.hy) + Mul30(h.hz, h.hz)));
}

}  // namespace

void RotateScalar(Quat& q, i64 ax, i64 ay, i64 az) {
    if (ax == 0 && ay == 0 && az == 0) return;
    const HalfAngle h = Halve(ax, ay, az);
    const Series s = CosSinc(h);
    const i64 one = Quat::kOneQ30;
    i64 c = s.c;
    i64 dx = Mul30(s.sinc, h.hx), dy = Mul30(s.sinc, h.hy), dz = Mul30(s.sinc, h.hz);
    for (int i = 0; i < h.k; ++i) {
        i64 c2 = 2 * c;
        dx = Mul30(c2, dx);
        dy = Mul30(c2, dy);
        dz = Mul30(c2, dz);
        c = 2 * Mul30(c, c) - one;
    }
    const i64 dw = c;
    // q = d * q
    i64 w = Mul30(dw, q.w) - Mul30(dx, q.x) - Mul30(dy, q.y) - Mul30(dz, q.z);
    i64 x = Mul30(dw, q.x) + Mul30(dx, q.w) + Mul30(dy, q.z) - Mul30(dz, q.y);
    i64 y = Mul30(dw, q.y) - Mul30(dx, q.z) + Mul30(dy, q.w) + Mul30(dz, q.x);
    i64 z = Mul30(dw, q.z) + Mul30(dx, q.y) - Mul30(dy, q.x) + Mul30(dz, q.w);
    // |q| stays within a few parts in 2^30 of one, so one Newton step of 1/|q| renormalises it
    // without a square root: q *= (3 - |q|^2) / 2.
    i64 n2 = Mul30(w, w) + Mul30(x, x) + Mul30(y, y) + Mul30(z, z);
    i64 f = static_cast<i64>(static_cast<std::uint64_t>(3 * one - n2) / 2);  // n2 is near one
    q.w = Mul30(w, f);
    q.x = Mul30(x, f);
    q.y = Mul30(y, f);
    q.z = Mul30(z, f);
}

#if defined(__x86_64__)
namespace {

// Mul30 in each 64-bit lane, exact in the low 32 bits (see RotateAvx2).
__attribute__((target("avx2"))) inline __m256i Mul30Low(__m256i a, __m256i b) {
    return _mm256_srli_epi64(_mm256_mul_epi32(a, b), kQ);
}

}  // namespace

bool RotateAvx2Available() { return kHasAvx2; }

// The same arithmetic four lanes at a time. Every factor fits 32 bits (quaternion parts and the
// turn's parts are at most about 2^30 in Q30), so a 32 x 32 -> 64 bit multiply gives each product
// exactly. AVX2 shifts 64-bit lanes only logically, but a product shifted by 30 differs from its
// arithmetic shift only in the top 30 bits: the low 32 hold the exact quotient, and since every
// sum here also fits 32 bits, the low halves are carried through and widened at the end.
__attribute__((target("avx2"))) void RotateAvx2(Quat& q, i64 ax, i64 ay, i64 az) {
    if (ax == 0 && ay == 0 && az == 0) return;
    const int k = Halvings(ax, ay, az);
    // The halved angle h = a / 2^(k+1), truncated toward zero: negative lanes are biased first.
    // A tick's turn is a few radians at most, so k stays far below the 32 bits a logical shift
    // may spoil.
    const __m256i a = _mm256_slli_epi64(_mm256_setr_epi64x(ax, ay, az, 0), kQ - 16);
    const __m256i bias = _mm256_and_si256(_mm256_cmpgt_epi64(_mm256_setzero_si256(), a),
                                          _mm256_set1_epi64x((i64{2} << k) - 1));
    const __m256i h = _mm256_srli_epi64(_mm256_add_epi64(a, bias), k + 1);
    const __m256i h2s = Mul30Low(h, h);  // never negative, so exact in all 64 bits
    const __m128i h2pairs = _mm_add_epi64(_mm256_castsi256_si128(h2s), _mm256_extracti128_si256(h2s, 1));
    const Series s = CosSinc(static_cast<std::uint32_t>(
        _mm_cvtsi128_si64(_mm_add_epi64(h2pairs, _mm_unpackhi_epi64(h2pairs, h2pairs)))));
    const i64 one = Quat::kOneQ30;
    // d = (dx, dy, dz, -) = sinc * h, then doubled up: 2c * d >> 30 is c * d >> 29.
    __m256i d = Mul30Low(h, _mm256_set1_epi64x(s.sinc));
    i64 c = s.c;
    for (int i = 0; i < k; ++i) {
        d = _mm256_srli_epi64(_mm256_mul_epi32(_mm256_set1_epi64x(c), d), kQ - 1);
        c = 2 * Mul30(c, c) - one;
    }
    // q = d * q, lane by lane (w, x, y, z): each of d's parts times q in some order, then signed.
    const __m256i qv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&q.w));
    const __m256i fromX = _mm256_sign_epi32(Mul30Low(_mm256_permute4x64_epi64(d, _MM_SHUFFLE(0, 0, 0, 0)),
                                                     _mm256_permute4x64_epi64(qv, _MM_SHUFFLE(2, 3, 0, 1))),
                                            _mm256_setr_epi32(-1, -1, 1, 1, -1, -1, 1, 1));
    const __m256i fromY = _mm256_sign_epi32(Mul30Low(_mm256_permute4x64_epi64(d, _MM_SHUFFLE(1, 1, 1, 1)),
                                                     _mm256_permute4x64_epi64(qv, _MM_SHUFFLE(1, 0, 3, 2))),
                                            _mm256_setr_epi32(-1, -1, 1, 1, 1, 1, -1, -1));
    const __m256i fromZ = _mm256_sign_epi32(Mul30Low(_mm256_permute4x64_epi64(d, _MM_SHUFFLE(2, 2, 2, 2)),
                                                     _mm256_permute4x64_epi64(qv, _MM_SHUFFLE(0, 1, 2, 3))),
                                            _mm256_setr_epi32(-1, -1, -1, -1, 1, 1, 1, 1));
    const __m256i turned = _mm256_add_epi64(_mm256_add_epi64(Mul30Low(_mm256_set1_epi64x(c), qv), fromX),
                                            _mm256_add_epi64(fromY, fromZ));
    // One Newton step of 1/|q|, as in RotateScalar; the squares are never negative, so their
    // shifts are exact in all 64 bits.
    const __m256i squares = Mul30Low(turned, turned);
    const __m128i pairs =
        _mm_add_epi64(_mm256_castsi256_si128(squares), _mm256_extracti128_si256(squares, 1));
    const i64 n2 = _mm_cvtsi128_si64(_mm_add_epi64(pairs, _mm_unpackhi_epi64(pairs, pairs)));
    const i64 f = static_cast<i64>(static_cast<std::uint64_t>(3 * one - n2) / 2);
    const __m256i scaled = Mul30Low(turned, _mm256_set1_epi64x(f));
    const __m128i low = _mm256_castsi256_si128(
        _mm256_permutevar8x32_epi32(scaled, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(&q.w), _mm256_cvtepi32_epi64(low));
}

void Rotate(Quat& q, i64 ax, i64 ay, i64 az) {
    if (kHasAvx2) {
        RotateAvx2(q, ax, ay, az);
    } else {
        RotateScalar(q, ax, ay, az);
    }
}
#else
bool RotateAvx2Available() { return false; }
void RotateAvx2(Quat& q, i64 ax, i64 ay, i64 az) { RotateScalar(q, ax, ay, az); }
void Rotate(Quat& q, i64 ax, i64 ay, i64 az) { RotateScalar(q, ax, ay, az); }
#endif

}  // namespace pool
