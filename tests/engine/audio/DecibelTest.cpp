/*
 * Checks the conversions between decibels, linear gain and the device's whole-number volume from 0
 * to 128. Table rows go from decibels to gain and on to volume; separate tests cover the way back
 * and input that has no meaningful level.
 */
#include "engine/audio/Decibel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include "tests/CaseName.h"

namespace banked::engine {
namespace {

struct DbCase {
    float decibels;
    float gain;
    int mixVolume;
};

class DecibelMapping : public ::testing::TestWithParam<DbCase> {};

TEST_P(DecibelMapping, GainAndDeviceVolume) {
    const DbCase& c = GetParam();
    EXPECT_NEAR(DecibelToLinear(c.decibels), c.gain, 1e-4f) << c.decibels << " dB";
    EXPECT_EQ(LinearToMixVolume(DecibelToLinear(c.decibels)), c.mixVolume) << c.decibels << " dB";
}

// The volume is rounded, not cut off: -20 dB gives 0.1, and 0.1 * 128 = 12.8 becomes 13. The last
// row shows a ceiling on the gain: 40 dB would be 100 by the formula, but 10 is expected.
INSTANTIATE_TEST_SUITE_P(Table, DecibelMapping,
                         ::testing::Values(DbCase{0.0f, 1.0f, 128}, DbCase{-6.0206f, 0.5f, 64},
                                           DbCase{-16.0f, 0.158489f, 20}, DbCase{-20.0f, 0.1f, 13},
                                           DbCase{-40.0f, 0.01f, 1},
                                           // -80 dB and below are silence, not a tiny gain.
                                           DbCase{-80.0f, 0.0f, 0}, DbCase{-120.0f, 0.0f, 0},
                                           // Above 0 dB the gain grows but the device clips at full volume.
                                           DbCase{6.0206f, 2.0f, 128}, DbCase{40.0f, 10.0f, 128}),
                         [](const auto& info) {
                             return banked::testing::CaseName(info.param.decibels, "dB");
                         });

TEST(Decibel, BackFromGainRoundTrips) {
    // These levels stay between the silent floor and the gain ceiling, where nothing is clamped
    // and the way back is exact.
    for (float db : {-60.0f, -16.0f, -3.0f, 0.0f, 12.0f})
        EXPECT_NEAR(LinearToDecibel(DecibelToLinear(db)), db, 1e-3f);
}

TEST(Decibel, SilenceAndNonsenseMapToMinusEighty) {
    EXPECT_EQ(LinearToDecibel(0.0f), kSilentDecibels);
    EXPECT_EQ(LinearToDecibel(-1.0f), kSilentDecibels);
    // NaN fails every ordered comparison, so a check for gain <= 0 alone would not catch it.
    EXPECT_EQ(LinearToDecibel(std::numeric_limits<float>::quiet_NaN()), kSilentDecibels);
    EXPECT_EQ(DecibelToLinear(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(LinearToMixVolume(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace banked::engine
