/*
 * These tests check how FixedStepper turns uneven frame times into whole simulation steps. Advance
 * banks the frame's time, returns how many steps to run now and keeps the remainder for the next
 * call, up to a cap on steps per frame.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/scene/FixedStepper.h"

namespace banked::engine {
namespace {

constexpr double kStep = 1.0 / 60.0;

struct StepCase {
    const char* name;
    std::vector<double> frames;  // frame lengths in seconds
    std::vector<int> steps;      // fixed steps expected in each frame
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, BanksTimeAndSpendsWholeSteps) {
    FixedStepper stepper(kStep, 5);
    std::vector<int> got;
    for (double dt : GetParam().frames) got.push_back(stepper.Advance(dt));
    EXPECT_EQ(got, GetParam().steps);
    // Whatever the input, what stays banked is less than one step and not negative, even after a
    // stall or a negative frame.
    EXPECT_LT(stepper.Accumulator(), kStep);
    EXPECT_GE(stepper.Accumulator(), 0.0);
}

// In the carry-over case, 1.5 steps of time give 1 and bank 0.5; the next 1.5 make exactly 2. In
// the stall case, one second is worth 60 steps but 5 run, and the next frame gives just 1.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedSteps,
    ::testing::Values(StepCase{"OnePerFrameAt60", std::vector<double>(120, kStep), std::vector<int>(120, 1)},
                      StepCase{
                          "EveryOtherFrameAt120", {kStep / 2, kStep / 2, kStep / 2, kStep / 2}, {0, 1, 0, 1}},
                      StepCase{"TwoPerFrameAt30", {2 * kStep, 2 * kStep}, {2, 2}},
                      StepCase{"RemainderCarriesOver", {kStep * 1.5, kStep * 1.5, kStep * 1.0}, {1, 2, 1}},
                      StepCase{"CappedAfterAStall", {1.0, kStep}, {5, 1}},  // the stall's excess is dropped
                      StepCase{"ZeroAndNegativeDoNothing", {0.0, -1.0, kStep}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FixedStepper, SixtyFramesOfASixtiethMakeSixtySteps) {
    // Summing 1/60 in floating point must not lose a step to rounding over a long run.
    FixedStepper stepper;
    int total = 0;
    for (int i = 0; i < 6000; ++i) total += stepper.Advance(kStep);
    EXPECT_EQ(total, 6000);
}

TEST(FixedStepper, TheCapCountsWhatItDrops) {
    FixedStepper stepper(kStep, 3);
    EXPECT_EQ(stepper.Advance(10 * kStep), 3);
    // Ten steps were due and three ran, so seven are counted as dropped.
    EXPECT_EQ(stepper.DroppedSteps(), 7);
    EXPECT_EQ(stepper.Advance(kStep), 1) << "the next frame runs normally: no spiral";
}

}  // namespace
}  // namespace banked::engine
