/*
 * Builds rotations from an axis or Euler angles, converts them back, composes them and applies
 * them to vectors. Euler and EulerAngles rely on the same turn order, so a change to one must be
 * matched in the other. Rotating a vector assumes a unit quaternion.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace banked::engine {

Quaternion Quaternion::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return Quaternion{n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vec3 d) {
    // Applied Z first, then X, then Y: q = qy * qx * qz.
    Quaternion qx = AngleAxis(d.x, {1, 0, 0});
    Quaternion qy = AngleAxis(d.y, {0, 1, 0});
    Quaternion qz = AngleAxis(d.z, {0, 0, 1});
    return (qy * qx * qz).Normalized();
}

Vec3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation matrix of q, then angles for R = Ry * Rx * Rz.
    float m12 = 2 * (y * z - w * x);  // row 1, column 2
    // m12 is minus the sine of the x angle; rounding can push it just past 1, where asin gives
    // NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay = 0;
    float az = 0;
    if (std::fabs(sx) < 0.99999f) {
        float m02 = 2 * (x * z + w * y);
        float m22 = 1 - 2 * (x * x + y * y);
        float m10 = 2 * (x * y + w * z);
        float m11 = 1 - 2 * (x * x + z * z);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the z turn into y.
        float m01 = 2 * (x * y - w * z);
        float m00 = 1 - 2 * (y * y + z * z);
        // With x at 90 degrees only y - z is determined, at -90 only y + z, so z is reported as 0:
        // Euler(90, 50, 20) reads back as about (90, 30, 0).
        ay = std::atan2(m01 * (sx > 0 ? 1.0f : -1.0f), m00);
    }
    auto wrap = [](float rad) {
        float deg = rad * kRadToDeg;
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // A tiny negative angle plus 360 can round to 360 itself, so values this close become 0.
        if (deg >= 359.9995f) deg = 0;
        return deg;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quaternion::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = u.Cross(v) * 2.0f;
    return v + t * w + u.Cross(t);
}

Quaternion Quaternion::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * kRadToDeg;
}

}  // namespace banked::engine
