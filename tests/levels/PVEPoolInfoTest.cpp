// Level files: keys as the designers write them, optional lists, enumerations as ints.
#include <gtest/gtest.h>

#include "levels/model/PVEPoolInfo.h"

namespace banked::levels {
namespace {

// Lists absent from the text must come out empty, and an unknown key must not make reading fail.
// The stored type numbers are read through the accessors: 4 is NormalHitSeal for a level and 1 is
// InCircle for a target.
TEST(PVEPoolInfoJson, ReadsALevelWithoutItsOptionalLists) {
    auto level = FromJsonText<PVEPoolInfo>(
        R"({"ballInfos":[{"idx":0,"alive":1,"posx":5}],"roundInfos":[],"typeNumber":4,"quality":2,)"
        R"("totalRoundCount":-1,"targetInfos":[{"idx":1,"typeNumber":1,"ballIdx":3,"targetIdx":-1,"roundCount":2}],)"
        R"("someFutureKey":true})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->levelType(), PVELevelType::NormalHitSeal);
    EXPECT_EQ(level->totalRoundCount, -1);
    ASSERT_EQ(level->targetInfos.size(), 1u);
    EXPECT_EQ(level->targetInfos[0]->targetType(), PVETargetType::InCircle);
    EXPECT_TRUE(level->ballArrowInfos.empty());
    EXPECT_TRUE(level->ballCircleInfos.empty());
    EXPECT_TRUE(level->holeCloseInfos.empty());
    EXPECT_EQ(level->ballInfos[0]->posx, 5);
}

TEST(PVEPoolInfoJson, RoundTripKeepsEveryStoredMemberAndDropsRunTimeOnes) {
    PVEPoolInfo level;
    level.itemName = "Bank shot";
    level.SetLevelType(PVELevelType::MasterRoad);
    level.defficulty = 2;
    PVERoundInfo round;
    round.roundCount = 1;
    round.hitInfo = {40000, 0, 65536, 100, -200};
    level.roundInfos = {round};
    auto arrow = std::make_shared<PVEBallArrowInfo>();
    arrow->speed = 2.5f;
    arrow->positions = {{1, 0, 2}};
    level.ballArrowInfos = {arrow};
    auto seal = std::make_shared<PVEHoleCloseInfo>();
    seal->idx = 2;
    // No other member set here contains 999, so finding it in the text would mean that the seal's
    // position had been written.
    seal->posx = 999;
    level.holeCloseInfos = {seal};

    std::string text = ToJsonText(level);
    EXPECT_EQ(text.find("positions"), std::string::npos);
    EXPECT_EQ(text.find("999"), std::string::npos);
    auto back = FromJsonText<PVEPoolInfo>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->itemName, "Bank shot");
    EXPECT_EQ(back->levelType(), PVELevelType::MasterRoad);
    EXPECT_EQ(back->roundInfos[0].hitInfo, round.hitInfo);
    // Exact comparison works because 2.5 has an exact binary form and loses nothing on its way
    // through the text.
    EXPECT_EQ(back->ballArrowInfos[0]->speed, 2.5f);
    EXPECT_EQ(back->holeCloseInfos[0]->idx, 2);
}

// Each ring starts with its number and its scale, and radius is the result expected for the whole
// list.
struct OuterRingCase {
    const char* name;
    std::vector<PVEBallCircleDetail> rings;
    float radius;
};

class OuterRing : public ::testing::TestWithParam<OuterRingCase> {};

TEST_P(OuterRing, IsTheLargestNumberedRingScaled) {
    PVEBallCircleInfo circle;
    circle.details = GetParam().rings;
    EXPECT_FLOAT_EQ(circle.OuterRadius(), GetParam().radius);
}

// The ring number decides, not the resulting size. In LargestNumberWins, ring 3 at scale 0.5 gives
// 5871, although ring 1 at scale 2 would give 13380. With equal numbers the first entry counts, so
// FirstOfTwoLargest gives 13380 and not 6690. An empty list or a number out of range gives 0.
INSTANTIATE_TEST_SUITE_P(
    Circles, OuterRing,
    ::testing::Values(OuterRingCase{"None", {}, 0.0f}, OuterRingCase{"Single", {{2, 1.0f, 0}}, 9284.0f},
                      OuterRingCase{"LargestNumberWins", {{3, 0.5f, 0}, {1, 2.0f, 0}}, 5871.0f},
                      OuterRingCase{"FirstOfTwoLargest", {{1, 2.0f, 0}, {1, 1.0f, 0}}, 13380.0f},
                      OuterRingCase{"NumberOutOfRange", {{7, 1.0f, 0}}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::levels
