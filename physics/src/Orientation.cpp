#include "Orientation.h"

#include <cmath>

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

void Rotate(Quat& q, i64 ax, i64 ay, i64 az) {
    if (ax == 0 && ay == 0 && az == 0) return;
    // Half angle h (bounded above by the sum of its parts). Series for cos and sin are taken at
    // h / 2^k, small enough to be exact to Q30, and doubled back up k times:
    // cos 2x = 2 cos^2 x - 1, (sin 2x) axis = 2 cos x (sin x) axis.
    i64 bound = (Abs(ax) + Abs(ay) + Abs(az)) / 2;  // 16.16
    // The fewest halvings that bring it to a quarter or below, from its bit width.
    int k = 0;
    if (bound > kOne / 4) {
        k = 64 - __builtin_clzll(static_cast<unsigned long long>(bound)) - 14;  // leaves 14 bits
        if ((bound >> (k - 1)) <= kOne / 4) --k;                                // exactly 2^14 with 15
    }
    constexpr i64 kToQ30 = i64{1} << (kQ - 16);
    // Divided by 2^(k+1), truncating toward zero as a division does, without a divide.
    auto half = [k](i64 v) { return (v + ((v >> 63) & ((i64{2} << k) - 1))) >> (k + 1); };
    i64 hx = half(ax * kToQ30), hy = half(ay * kToQ30), hz = half(az * kToQ30);
    // The even powers are never negative, so they are divided as unsigned: the same quotients
    // without the rounding toward zero a signed divide needs.
    const std::uint64_t h2 = static_cast<std::uint64_t>(Mul30(hx, hx) + Mul30(hy, hy) + Mul30(hz, hz));
    const std::uint64_t h4 = (h2 * h2) >> kQ;
    const std::uint64_t h6 = (h4 * h2) >> kQ;
    const i64 one = Quat::kOneQ30;
    i64 c = one - static_cast<i64>(h2 / 2) + static_cast<i64>(h4 / 24) - static_cast<i64>(h6 / 720);
    i64 sinc = one - static_cast<i64>(h2 / 6) + static_cast<i64>(h4 / 120) - static_cast<i64>(h6 / 5040);
    i64 dx = Mul30(sinc, hx), dy = Mul30(sinc, hy), dz = Mul30(sinc, hz);
    for (int i = 0; i < k; ++i) {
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

}  // namespace pool
