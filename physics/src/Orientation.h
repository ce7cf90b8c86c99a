#pragma once
// The shown orientation of a ball, a unit quaternion in Q30 integers, turned each tick by the
// ball's spin. It never feeds back into the motion.
#include <cstdint>

#include "Fixed.h"

namespace pool {

struct Quat {
    static constexpr i64 kOneQ30 = i64{1} << 30;
    i64 w = kOneQ30, x = 0, y = 0, z = 0;

    // From doubles (input only); all zero or not finite gives the identity.
    static Quat FromDoubles(double w, double x, double y, double z);
    void Normalize();
};

// Turns q by the angle vector (ax, ay, az) in 16.16 radians (axis * angle), about world axes.
void Rotate(Quat& q, i64 ax, i64 ay, i64 az);

// The two ways Rotate works, with the same answer to the bit: one step at a time, and four lanes
// at a time where the processor has AVX2 (which Rotate then takes). For tests.
void RotateScalar(Quat& q, i64 ax, i64 ay, i64 az);
bool RotateAvx2Available();
void RotateAvx2(Quat& q, i64 ax, i64 ay, i64 az);

}  // namespace pool
