// A ball's shown orientation: the four-lane turn must give the one-step answer to the bit, or two
// machines would show (and hand on) different orientations for the same shot.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "Orientation.h"

namespace pool {
namespace {

bool Same(const Quat& a, const Quat& b) { return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z; }

// Turns the edges of the halving steps (a quarter radian of half angle and its powers of two),
// the largest a tick can bring (and far beyond, for the smallest balls), single axes and signs.
std::vector<std::array<i64, 3>> EdgeTurns() {
    std::vector<std::array<i64, 3>> turns;
    for (i64 v :
         {i64{1}, i64{2}, i64{16383}, i64{16384}, i64{16385}, i64{32767}, i64{32768}, i64{32769}, i64{65535},
          i64{65536}, i64{131072}, i64{131073}, i64{411774}, i64{1 << 20}, i64{3 << 20}, i64{1} << 30}) {
        for (int axis = 0; axis < 3; ++axis) {
            for (i64 sign : {i64{1}, i64{-1}}) {
                std::array<i64, 3> t{0, 0, 0};
                t[axis] = sign * v;
                turns.push_back(t);
            }
        }
        turns.push_back({v, -v, v / 3});
    }
    return turns;
}

TEST(Orientation, FourLaneTurnMatchesTheOneStepTurnBitForBit) {
    if (!RotateAvx2Available()) GTEST_SKIP() << "no AVX2 on this processor";
    std::mt19937_64 rng(2026);
    std::uniform_real_distribution<double> part(-1.0, 1.0);
    auto randomQuat = [&] { return Quat::FromDoubles(part(rng), part(rng), part(rng), part(rng)); };
    auto check = [](Quat q, i64 ax, i64 ay, i64 az) {
        Quat a = q, b = q;
        RotateScalar(a, ax, ay, az);
        RotateAvx2(b, ax, ay, az);
        ASSERT_TRUE(Same(a, b)) << "turn " << ax << " " << ay << " " << az;
    };
    for (const auto& t : EdgeTurns()) {
        check(Quat{}, t[0], t[1], t[2]);
        for (int i = 0; i < 20; ++i) check(randomQuat(), t[0], t[1], t[2]);
    }
    // Long runs, as a rolling ball turns tick after tick: each step starts from the last result.
    for (int run = 0; run < 200; ++run) {
        Quat a = randomQuat(), b = a;
        const int bits = 8 + static_cast<int>(rng() % 14);  // up to about 32 radians a step
        for (int step = 0; step < 500; ++step) {
            auto turn = [&] { return static_cast<i64>(rng() % (i64{2} << bits)) - (i64{1} << bits); };
            const i64 ax = turn(), ay = turn(), az = step % 3 == 0 ? 0 : turn();
            RotateScalar(a, ax, ay, az);
            RotateAvx2(b, ax, ay, az);
            ASSERT_TRUE(Same(a, b)) << "run " << run << " step " << step;
        }
    }
}

TEST(Orientation, NoTurnLeavesTheQuaternionAlone) {
    Quat q = Quat::FromDoubles(0.5, 0.5, -0.5, 0.5), before = q;
    Rotate(q, 0, 0, 0);
    EXPECT_TRUE(Same(q, before));
}

}  // namespace
}  // namespace pool
