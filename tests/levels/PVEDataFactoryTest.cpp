// What each round of a level needs: its circles, seals, target balls and arrow paths.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "levels/progress/PVEDataFactory_G.h"
#include "tests/levels/LevelFixture.h"

namespace banked::levels {
namespace {

using test::LevelFixture;

class PVEDataFactoryTest : public ::testing::Test {
  protected:
    // Builds a level whose records differ mainly in their round numbers, so that each test can ask
    // for a round and count what comes back. GoogleTest skips the test body if the assertion on
    // Initialize fails.
    void SetUp() override {
        level = fixture.EmptyLevel();
        shot = LevelFixture::StraightPot(level, 1, -20000, -60000, 0, 20000, 30000);
        LevelFixture::Place(level, 2, 0, 40000);
        // Ball 1 gets a circle for every round and ball 2 gets one for round 2 only. Round 1
        // therefore has one circle and round 2 has both.
        for (int round : {-1, 2}) {
            auto circle = std::make_shared<PVEBallCircleInfo>();
            circle->ballIdx = round == -1 ? 1 : 2;
            circle->roundCount = round;
            circle->details = {{0, 1.0f, 0}};
            level.ballCircleInfos.push_back(circle);
        }
        // All three seals close pocket 3 and differ only in their round. Their order matters: the
        // seal for round 1 is at index 1, where a later test changes it.
        for (int round : {-1, 1, 2}) {
            auto seal = std::make_shared<PVEHoleCloseInfo>();
            seal->idx = 3;
            seal->roundCount = round;
            level.holeCloseInfos.push_back(seal);
        }
        auto target = std::make_shared<PVETargetInfo>();
        target->ballIdx = 1;
        target->targetIdx = -1;
        target->roundCount = -1;
        // Two separate records name the same ball, which lets a test show that duplicates are
        // kept.
        level.targetInfos = {target, target->CloneInfo()};
        auto arrow = std::make_shared<PVEBallArrowInfo>();
        arrow->ballIdx = 1;
        arrow->roundCount = 1;
        level.ballArrowInfos = {arrow};
        PVERoundInfo round;
        round.roundCount = 1;
        round.startBallInfos = level.CloneBallInfos();
        round.hitInfo = shot;
        // Only round 1 has a recording, so a preview of another round has nothing to play.
        level.roundInfos = {round};
        fixture.WriteLevel("factory", level);
        ASSERT_TRUE(factory.Initialize("factory"));
    }
    void TearDown() override { factory.Clear(); }

    // Declared first and so destroyed last, after the factory that loads from its folders.
    LevelFixture fixture;
    PVEPoolInfo level;
    core::HitInfo shot;
    PVEDataFactory_G factory;
};

// The first comparison is between pointers and the second between the records they point to: a
// copy must be equal but held in different objects.
TEST_F(PVEDataFactoryTest, LayoutCopiesShareNoRecords) {
    auto other = factory.GetNewPoolInfo();
    ASSERT_TRUE(other);
    EXPECT_NE(other->ballInfos[0], factory.poolInfo->ballInfos[0]);
    EXPECT_EQ(*other->ballInfos[0], *factory.poolInfo->ballInfos[0]);
    auto targets = factory.CloneTargetInfos();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_NE(targets[0], factory.poolInfo->targetInfos[0]);
}

TEST_F(PVEDataFactoryTest, CirclesAndSealsByRound) {
    EXPECT_EQ(factory.GetDicBallCircleInfo(1).size(), 1u);
    EXPECT_EQ(factory.GetDicBallCircleInfo(2).size(), 2u) << "every-round circles apply in round 2 too";
    auto seals = factory.GetHoleCloseInfos(2);
    ASSERT_EQ(seals.size(), 1u) << "a seal applies only in its own round, never for -1";
    // SetUp gives the seals no position, so these values can come only from pocket 3 of the
    // layout.
    EXPECT_EQ(seals[0]->posx, level.holeInfos[3]->posx);
    EXPECT_EQ(seals[0]->posy, level.holeInfos[3]->posy);
    EXPECT_TRUE(factory.GetHoleCloseInfos(3).empty());
}

TEST_F(PVEDataFactoryTest, SealOfAMissingPocketIsSkippedWithAnError) {
    // Changes the loaded layout, not the file, because the factory has already read the level.
    factory.poolInfo->holeCloseInfos[1]->idx = 17;
    LogCapture log;
    EXPECT_TRUE(factory.GetHoleCloseInfos(1).empty());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "pocket 17"));
}

TEST_F(PVEDataFactoryTest, TargetBallsAreTheLiveTablesAliveOnes) {
    core::BallInfoList live = level.CloneBallInfos();
    // The callback returns a copy of the list, but its pointers lead to the same ball records.
    // That is why clearing alive below changes the next answer without setting the callback again.
    factory.liveBalls = [&] { return live; };
    auto balls = factory.GetTargetBallInfos(1);
    ASSERT_EQ(balls.size(), 2u) << "a ball named by two targets is listed twice";
    EXPECT_EQ(balls[0], live[1]) << "the live table's own record";
    live[1]->alive = 0;
    EXPECT_TRUE(factory.GetTargetBallInfos(1).empty());
}

TEST_F(PVEDataFactoryTest, ArrowPathFollowsTheRecordedSolution) {
    EXPECT_TRUE(factory.GetDicBallArrowInfo(2).empty());
    // The arrow path is taken from the preview, so the recorded round has to be played before the
    // arrows are requested.
    factory.RoundPreview(1);
    ASSERT_FALSE(factory.previewInfo.tickInfos.empty());
    auto arrows = factory.GetDicBallArrowInfo(1);
    ASSERT_EQ(arrows.size(), 1u);
    const auto& path = arrows.at(1)->positions;
    ASSERT_GT(path.size(), 2u);
    // The path starts at the ball and heads for the corner pocket, and stops once it drops.
    EXPECT_NEAR(path.front().x, -20000 / 13653.0f, 0.01f);
    // Pocket 0 lies towards smaller x and smaller y, and the layout's y becomes z in the path. The
    // start value above is -20000 / 13653, about -1.465.
    EXPECT_LT(path.back().x, path.front().x);
    EXPECT_LT(path.back().z, path.front().z);
    // The preview goes on after the ball has dropped, so it has more ticks than the path has
    // points.
    EXPECT_LT(path.size(), factory.previewInfo.tickInfos.size());

    // A round without a recording keeps the previous preview.
    int ticks = factory.previewInfo.tick;
    factory.RoundPreview(5);
    EXPECT_EQ(factory.previewInfo.tick, ticks);
}

}  // namespace
}  // namespace banked::levels
