/*
 * Checks that quaternions built from Euler angles in degrees turn vectors the right way, and that
 * the angles read back from them describe the same rotation. One table pins directions and the
 * order of the axes, the other sends angles there and back, including the awkward ones at a
 * quarter turn of x. A last test fixes the range in which yaw is reported.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "tests/CaseName.h"

namespace banked::engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct RotateCase {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

class QuaternionRotate : public ::testing::TestWithParam<RotateCase> {};

TEST_P(QuaternionRotate, TurnsVectorsAsTheAnglesSay) {
    const auto& c = GetParam();
    // Order shows in the case {90, 90, 0} on +z: the x turn gives -y, which the y turn leaves
    // alone. With y first the result would be +x.
    ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, QuaternionRotate,
    ::testing::Values(
        // Left-handed, y up: a quarter turn about y takes +z (forward) to +x.
        RotateCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}}, RotateCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        RotateCase{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}}, RotateCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        RotateCase{{0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},
        // z applies first, then x, then y.
        RotateCase{{90, 90, 0}, {0, 0, 1}, {0, -1, 0}}, RotateCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}}),
    [](const auto& info) {
        const RotateCase& c = info.param;
        return banked::testing::CaseName("turn", c.euler.x, c.euler.y, c.euler.z, "of", c.input.x, c.input.y,
                                         c.input.z);
    });

class EulerRoundTrip : public ::testing::TestWithParam<Vec3> {};

TEST_P(EulerRoundTrip, AnglesComeBackAsTheSameRotation) {
    Quaternion q = Quaternion::Euler(GetParam());
    Quaternion back = Quaternion::Euler(q.EulerAngles());
    // Rotations are compared, not angles, because several triples can name one rotation. With x at
    // 90 the y and z turns share an axis, so their split isn't unique.
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(Vec3{0, 0, 0}, Vec3{0, 45, 0}, Vec3{10, 20, 30},
                                           Vec3{-30, 200, 15}, Vec3{89.9f, 10, 0}, Vec3{90, 30, 0},
                                           Vec3{-90, 0, 45}, Vec3{0, 359, 0}),
                         [](const auto& info) {
                             return banked::testing::CaseName(info.param.x, info.param.y, info.param.z);
                         });

TEST(Quaternion, YawReadsBackInDegrees) {
    ExpectNear(Quaternion::Euler(0, 30, 0).EulerAngles(), {0, 30, 0}, 1e-3f);
    // Negative yaw comes back as its positive equal: -30 + 360 = 330.
    ExpectNear(Quaternion::Euler(0, -30, 0).EulerAngles(), {0, 330, 0}, 1e-3f);
}

}  // namespace
}  // namespace banked::engine
