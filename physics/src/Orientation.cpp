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
    q.Normalize();
    return q;
}

void Quat::Normalize() {
    // Components stay below 2^31 (|q| near 1, at most 2 before this), so squares fit.
    unsigned __int128 n2 = static_cast<unsigned __int128>(w * w) + static_cast<unsigned __int128>(x * x) +
                           static_cast<unsigned __int128>(y * y) + static_cast<unsigned __int128>(z * z);
    i64 len = static_cast<i64>(Isqrt128(n2));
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
    // Half angle, split into steps of at most 0.5 rad so the series below stay accurate.
    i64 half = Length(Length(ax, ay), az) / 2;  // 16.16
    i64 steps = 1 + half / (kOne / 2);
    constexpr i64 kToQ30 = i64{1} << (kQ - 16);
    i64 hx = ax * kToQ30 / (2 * steps);
    i64 hy = ay * kToQ30 / (2 * steps);
    i64 hz = az * kToQ30 / (2 * steps);
    i64 h2 = Mul30(hx, hx) + Mul30(hy, hy) + Mul30(hz, hz);  // |h|^2, Q30
    i64 h4 = Mul30(h2, h2);
    i64 h6 = Mul30(h4, h2);
    const i64 one = Quat::kOneQ30;
    i64 c = one - h2 / 2 + h4 / 24 - h6 / 720;
    i64 sinc = one - h2 / 6 + h4 / 120 - h6 / 5040;
    i64 dw = c, dx = Mul30(sinc, hx), dy = Mul30(sinc, hy), dz = Mul30(sinc, hz);
    for (i64 i = 0; i < steps; ++i) {
        // q = d * q
        i64 w = Mul30(dw, q.w) - Mul30(dx, q.x) - Mul30(dy, q.y) - Mul30(dz, q.z);
        i64 x = Mul30(dw, q.x) + Mul30(dx, q.w) + Mul30(dy, q.z) - Mul30(dz, q.y);
        i64 y = Mul30(dw, q.y) - Mul30(dx, q.z) + Mul30(dy, q.w) + Mul30(dz, q.x);
        i64 z = Mul30(dw, q.z) + Mul30(dx, q.y) - Mul30(dy, q.x) + Mul30(dz, q.w);
        q.w = w;
        q.x = x;
        q.y = y;
        q.z = z;
    }
    q.Normalize();
}

}  // namespace pool
