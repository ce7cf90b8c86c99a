#include "BallBoxes.h"

#include "Cpu.h"

#include <algorithm>
#include <climits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pool {
namespace {

constexpr std::size_t kBlock = 32;

// Box coordinates fit 32 bits (see the header), so narrowing keeps them exactly.
std::int32_t Narrow(i64 v) { return static_cast<std::int32_t>(v); }

}  // namespace

void BallBoxes::Reset(std::size_t n) {
    size_ = n;
    std::size_t padded = (n + kBlock - 1) / kBlock * kBlock;
    // An empty box (min above max) overlaps nothing.
    std::fill_n(minx_.begin(), padded, INT32_MAX);
    std::fill_n(miny_.begin(), padded, INT32_MAX);
    std::fill_n(maxx_.begin(), padded, INT32_MIN);
    std::fill_n(maxy_.begin(), padded, INT32_MIN);
}

void BallBoxes::Set(std::size_t i, const Box& box) {
    minx_[i] = Narrow(box.minx);
    miny_[i] = Narrow(box.miny);
    maxx_[i] = Narrow(box.maxx);
    maxy_[i] = Narrow(box.maxy);
}

void BallBoxes::SetOff(std::size_t i) {
    minx_[i] = miny_[i] = INT32_MAX;
    maxx_[i] = maxy_[i] = INT32_MIN;
}

namespace {

// The overlaps in `bits` (bit k: ball at + k) of `ball` with the others: its own box, which
// overlaps itself, is left out (the AVX2 step has already masked its lane).
inline BallBoxes::Overlap* Append(BallBoxes::Overlap* out, std::size_t ball, std::size_t at,
                                  std::uint32_t bits) {
    for (; bits != 0; bits &= bits - 1) {
        const std::size_t other = at + static_cast<std::size_t>(__builtin_ctz(bits));
        if (other != ball) *out++ = {static_cast<std::uint16_t>(ball), static_cast<std::uint16_t>(other)};
    }
    return out;
}

}  // namespace

#if defined(__x86_64__)
namespace {

// One step: the overlaps of the box (lox, loy, hix, hiy) of `ball` with the eight boxes from
// `at`, whose lane numbers are `lane`.
struct Query {
    __m256i lox, loy, hix, hiy, self;
};

__attribute__((target("avx2"), always_inline)) inline BallBoxes::Overlap* Step(
    const std::int32_t* minx, const std::int32_t* miny, const std::int32_t* maxx, const std::int32_t* maxy,
    const Query& q, std::size_t ball, std::size_t at, __m256i lane, BallBoxes::Overlap* out) {
    const __m256i mnx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(minx + at));
    const __m256i mny = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(miny + at));
    const __m256i mxx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(maxx + at));
    const __m256i mxy = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(maxy + at));
    __m256i apart =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi32(mnx, q.hix), _mm256_cmpgt_epi32(q.lox, mxx)),
                        _mm256_or_si256(_mm256_cmpgt_epi32(mny, q.hiy), _mm256_cmpgt_epi32(q.loy, mxy)));
    // Its own box is counted apart, lane by lane, so the step holding it is passed over too.
    apart = _mm256_or_si256(apart, _mm256_cmpeq_epi32(lane, q.self));
    if (_mm256_testc_si256(apart, _mm256_set1_epi32(-1))) return out;  // apart from all eight
    const std::uint32_t apartBits =
        static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(apart)));
    return Append(out, ball, at, ~apartBits & 0xffu);
}

__attribute__((target("avx2"), always_inline)) inline Query QueryOf(const std::int32_t* minx,
                                                                    const std::int32_t* miny,
                                                                    const std::int32_t* maxx,
                                                                    const std::int32_t* maxy,
                                                                    std::size_t ball) {
    return {_mm256_set1_epi32(minx[ball]), _mm256_set1_epi32(miny[ball]), _mm256_set1_epi32(maxx[ball]),
            _mm256_set1_epi32(maxy[ball]), _mm256_set1_epi32(static_cast<int>(ball))};
}

}  // namespace

// Eight balls a step where the processor has AVX2, four elsewhere: the same answer either way.
// Blocks are padded to 32 balls, so reading eight at a time never passes the end, and the
// padding boxes are empty. A table of up to eight or sixteen balls, the common ones, takes its
// one or two steps one after the other with their lane numbers held throughout: most of the
// work for a ball that overlaps nothing.
__attribute__((target("avx2"))) std::size_t BallBoxes::OverlappingAvx2(const std::uint16_t* balls,
                                                                       std::size_t count,
                                                                       Overlap* out) const {
    Overlap* const first = out;
    const std::int32_t *lx = minx_.data(), *ly = miny_.data(), *hx = maxx_.data(), *hy = maxy_.data();
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    if (size_ <= 8) {
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t ball = balls[k];
            out = Step(lx, ly, hx, hy, QueryOf(lx, ly, hx, hy, ball), ball, 0, lanes, out);
        }
        return static_cast<std::size_t>(out - first);
    }
    if (size_ <= 16) {
        const __m256i lanes8 = _mm256_add_epi32(lanes, _mm256_set1_epi32(8));
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t ball = balls[k];
            const Query q = QueryOf(lx, ly, hx, hy, ball);
            out = Step(lx, ly, hx, hy, q, ball, 0, lanes, out);
            out = Step(lx, ly, hx, hy, q, ball, 8, lanes8, out);
        }
        return static_cast<std::size_t>(out - first);
    }
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t ball = balls[k];
        const Query q = QueryOf(lx, ly, hx, hy, ball);
        __m256i lane = lanes;
        for (std::size_t at = 0; at < size_; at += 8, lane = _mm256_add_epi32(lane, _mm256_set1_epi32(8))) {
            out = Step(lx, ly, hx, hy, q, ball, at, lane, out);
        }
    }
    return static_cast<std::size_t>(out - first);
}
#endif

std::size_t BallBoxes::Overlapping(const std::uint16_t* balls, std::size_t count, Overlap* out) const {
#if defined(__x86_64__)
    if (kHasAvx2) return OverlappingAvx2(balls, count, out);
#endif
    Overlap* const first = out;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t ball = balls[k];
        const std::int32_t qminx = minx_[ball], qminy = miny_[ball], qmaxx = maxx_[ball], qmaxy = maxy_[ball];
#if defined(__SSE2__)
        const __m128i lox = _mm_set1_epi32(qminx), loy = _mm_set1_epi32(qminy);
        const __m128i hix = _mm_set1_epi32(qmaxx), hiy = _mm_set1_epi32(qmaxy);
        for (std::size_t at = 0; at < size_; at += 4) {
            __m128i mnx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&minx_[at]));
            __m128i mny = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&miny_[at]));
            __m128i mxx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&maxx_[at]));
            __m128i mxy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&maxy_[at]));
            // Apart when a box starts past the other's end on either axis.
            __m128i apart = _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi32(mnx, hix), _mm_cmpgt_epi32(lox, mxx)),
                                         _mm_or_si128(_mm_cmpgt_epi32(mny, hiy), _mm_cmpgt_epi32(loy, mxy)));
            const std::uint32_t apartBits =
                static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(apart)));
            if (apartBits != 0xfu) out = Append(out, ball, at, ~apartBits & 0xfu);
        }
#else
        for (std::size_t at = 0; at < size_; ++at) {
            if (minx_[at] <= qmaxx && qminx <= maxx_[at] && miny_[at] <= qmaxy && qminy <= maxy_[at]) {
                out = Append(out, ball, at, 1);
            }
        }
#endif
    }
    // Blocks are padded with empty boxes, so the steps past the end add nothing.
    return static_cast<std::size_t>(out - first);
}

}  // namespace pool
