// The aim tutorial's step choice and finger slide.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/play/mode/guide/Guide_AimAndHit.h"
#include "levels/play/mode/guide/VMPVEGGuideAimAndHitPop.h"

namespace banked::levels {
namespace {

using Step = Guide_AimAndHit::GuideStep;

// Checks how the aim tutorial picks its step from the angle between aim and goal, and where its
// sliding finger starts and ends. AimAt measures degrees from the +y axis towards +x, so two aims
// can be set a known angle apart.
engine::Vec2 AimAt(float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return {65536.0f * std::sin(r), 65536.0f * std::cos(r)};
}

TEST(GuideStepTest, StepFollowsTheAngleToTheGoal) {
    struct Case {
        float offDegrees;
        Step expected;
    };
    // The rows close in on the two limits from both sides: 1.6 still asks for a click but 1.4 for
    // a slide, and 0.12 for a slide but 0.099 for the hit.
    const Case cases[] = {
        {2.0f, Step::ClickAim}, {1.6f, Step::ClickAim}, {1.0f, Step::SlideAim},
        {1.4f, Step::SlideAim}, {0.099f, Step::Hit},    {0.12f, Step::SlideAim},
        {0.0f, Step::Hit},      {0.05f, Step::Hit},     {179.0f, Step::ClickAim},
    };
    const engine::Vec2 goal = AimAt(30.0f);
    for (const Case& c : cases) {
        float angle = -1;
        EXPECT_EQ(Guide_AimAndHit::CalGuideStep(AimAt(30.0f + c.offDegrees), goal, &angle), c.expected)
            << c.offDegrees << " degrees off";
        EXPECT_NEAR(angle, c.offDegrees, 0.01f);
    }
}

TEST(GuideStepTest, AZeroAimCountsAsOnTheGoal) {
    float angle = -1;
    EXPECT_EQ(Guide_AimAndHit::CalGuideStep({0, 0}, AimAt(10), &angle), Step::Hit);
    EXPECT_EQ(angle, 0.0f);
}

TEST(GuideStepTest, SlideSweepsSixDegreesSeventyPercentOfTheWay) {
    engine::Vec2 start, end;
    const engine::Vec2 cue{100, 200}, goal{100, 400};
    // The goal is 200 away, so 0.7 of the way is 140, and 3 degrees to each side make a sweep of
    // six.
    VMPVEGGuideAimAndHitPop::SlideEnds(cue, goal, 0.7f, 3.0f, start, end);
    for (engine::Vec2 p : {start, end}) {
        const engine::Vec2 d = p - cue;
        EXPECT_NEAR(std::sqrt(d.Dot(d)), 140.0f, 1e-3f);
        EXPECT_NEAR(std::atan2(std::fabs(d.x), d.y) * 180.0f / 3.14159265f, 3.0f, 1e-3f);
    }
    EXPECT_LT(start.x, cue.x);  // +3 degrees turns counter-clockwise
    EXPECT_GT(end.x, cue.x);
}

TEST(GuideStepTest, AGoalOnTheCueBallGivesNoSlide) {
    // Both ends start away from the cue, so leaving them unwritten would fail.
    engine::Vec2 start{1, 1}, end{1, 1};
    const engine::Vec2 cue{50, 50};
    VMPVEGGuideAimAndHitPop::SlideEnds(cue, cue, 0.7f, 3.0f, start, end);
    EXPECT_EQ(start, cue);
    EXPECT_EQ(end, cue);
}

}  // namespace
}  // namespace banked::levels
