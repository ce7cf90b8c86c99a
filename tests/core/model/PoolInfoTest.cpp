/*
 * Checks that table layouts can be copied, read from JSON and written back with their values
 * intact. The layouts come from a small hand-built sample, from inline JSON text and from the
 * shipped configuration files. The copy tests change one side and read the other, which tells
 * shared records from separate ones. The ball tests compare written text as well as values,
 * because the writer adds blocks computed from the fields and the reader has to ignore them. The
 * last tests load layouts by path through PoolConfig.
 */
#include "core/model/PoolInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/PoolConfig.h"
#include "engine/core/Log.h"

namespace banked::core {
namespace {

// Builds three balls at x 0, 1000 and 2000 with one wall, hole and circle. Marks such as tx 77 and
// right 500 show whether a write to a copy reached the source. The desk is filled in without being
// created here, so a new PoolInfo has to bring its own deskInfo.
std::shared_ptr<PoolInfo> SmallLayout() {
    auto info = std::make_shared<PoolInfo>();
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_shared<BallInfo>();
        b->idx = i;
        b->posx = 1000 * i;
        info->ballInfos.push_back(b);
    }
    auto w = std::make_shared<WallInfo>();
    w->tx = 77;
    info->wallInfos.push_back(w);
    info->holeInfos.push_back(std::make_shared<HoleInfo>());
    info->circleInfos.push_back(std::make_shared<CircleInfo>());
    info->deskInfo->right = 500;
    return info;
}

// CloneInfo makes new ball, wall and desk records, so the writes to the copy leave 1000, 77 and
// 500 in the source. A change made through the copy's aISolveInfo, however, would show in the
// source too.
TEST(PoolInfo, CloneInfoIsALayoutOfItsOwn) {
    auto source = SmallLayout();
    auto copy = source->CloneInfo();
    copy->ballInfos[1]->posx = 999999;
    copy->wallInfos[0]->tx = 1;
    copy->deskInfo->right = 1;
    EXPECT_EQ(source->ballInfos[1]->posx, 1000);
    EXPECT_EQ(source->wallInfos[0]->tx, 77);
    EXPECT_EQ(source->deskInfo->right, 500);
    EXPECT_EQ(copy->ballInfos.size(), 3u);
    EXPECT_EQ(copy->ballInfos[2]->idx, 2);
    EXPECT_EQ(copy->aISolveInfo, source->aISolveInfo);  // shared on purpose
}

// The records behind Clone's result are the source's own, so edits made through the copy are read
// back from the source. Code that needs to change a layout independently has to use CloneInfo.
TEST(PoolInfo, CloneSharesEveryRecord) {
    auto source = SmallLayout();
    auto copy = source->Clone();
    copy->ballInfos[1]->posx = 4242;
    copy->deskInfo->top = 9;
    EXPECT_EQ(source->ballInfos[1]->posx, 4242);
    EXPECT_EQ(source->deskInfo->top, 9);
}

// The list clones copy at record level: moving balls[0] to -5 leaves the source ball at 0.
TEST(PoolInfo, CloneListsCopyTheRecords) {
    auto source = SmallLayout();
    auto balls = source->CloneBallInfos();
    balls[0]->posx = -5;
    EXPECT_EQ(source->ballInfos[0]->posx, 0);
    EXPECT_EQ(source->CloneWallInfos()[0]->tx, 77);
    EXPECT_EQ(source->CloneHoleInfos().size(), 1u);
    EXPECT_EQ(source->CloneCircleInfos().size(), 1u);
}

// Absent rotation members stay at zero, including quaw, so such a ball does not hold the identity
// rotation (w = 1). Unknown members are skipped at both levels, and deskInfo and aISolveInfo exist
// even when the text lacks them.
TEST(PoolInfo, LayoutWithoutRotationMembersReadsZeroQuaternions) {
    auto info = FromJsonText<PoolInfo>(R"({"ballInfos":[{"idx":0,"posx":5,"unknown":3}],"extra":{}})");
    ASSERT_TRUE(info);
    ASSERT_EQ(info->ballInfos.size(), 1u);
    const BallInfo& b = *info->ballInfos[0];
    EXPECT_EQ(b.posx, 5);
    EXPECT_EQ(b.quax, 0.0);
    EXPECT_EQ(b.quay, 0.0);
    EXPECT_EQ(b.quaz, 0.0);
    EXPECT_EQ(b.quaw, 0.0);
    ASSERT_TRUE(info->deskInfo);
    ASSERT_TRUE(info->aISolveInfo);
}

TEST(BallInfo, WriterEmitsTheDerivedBlocksAndReaderIgnoresThem) {
    BallInfo b;
    b.idx = 3;
    b.posx = 10;
    b.posy = -20;
    b.radius = 2321;
    b.lockRotaitonz = true;
    std::string text = ToJsonText(b);
    EXPECT_NE(text.find(R"("arrPosParam":[3,10,-20])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("arrPosWithRParam":[3,10,-20,2321])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("lockRotaitonz":true)"), std::string::npos) << text;
    // The stored block says 9, 9, 9, yet posx stays 10: the plain fields are the only source when
    // reading.
    auto back = FromJsonText<BallInfo>(R"({"idx":3,"posx":10,"arrPosParam":[9,9,9]})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->posx, 10);
    auto round = FromJsonText<BallInfo>(text);
    ASSERT_TRUE(round);
    EXPECT_EQ(*round, b);
}

// Every ball of every shipped layout reads and writes back to the same bytes: its fields as the
// file gives them, in declaration order, then the two derived blocks.
std::vector<std::filesystem::path> ShippedLayouts() {
    const std::filesystem::path configs = std::filesystem::path(BANKED_RESOURCES_DIR) / "Configs";
    std::vector<std::filesystem::path> files{configs / "Pool" / "BilliardsConfig.json"};
    for (const auto& entry : std::filesystem::directory_iterator(configs / "PVEPooInfos"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    return files;
}

// Builds the expected text from the shipped JSON alone, without going through BallInfo, so that a
// field dropped by both reader and writer is still noticed.
Json ExpectedBallText(const Json& shipped) {
    Json expected = Json::object();
    for (const char* name : {"idx", "alive", "stop", "posx", "posy"}) expected[name] = shipped.value(name, 0);
    // The type of the default decides the printed form: a missing quaternion member is written as
    // 0.0, a missing integer as 0 and a missing lock as false.
    for (const char* name : {"quax", "quay", "quaz", "quaw"}) expected[name] = shipped.value(name, 0.0);
    for (const char* name : {"lockRotationx", "lockRotationy", "lockRotaitonz", "lockRotationw"})
        expected[name] = shipped.value(name, false);
    for (const char* name : {"mass", "radius", "sliding_friction", "rolling_friction", "ange_friction",
                             "crash_coefficient", "lineVelx", "lineVely"})
        expected[name] = shipped.value(name, 0);
    // The derived blocks go in last and reuse the values already filled in above, so defaults for
    // missing members carry over into them.
    expected["arrPosParam"] = {expected["idx"], expected["posx"], expected["posy"]};
    expected["arrPosWithRParam"] = {expected["idx"], expected["posx"], expected["posy"], expected["radius"]};
    return expected;
}

TEST(BallInfo, ShippedBallsRoundTripToTheSameBytes) {
    const auto files = ShippedLayouts();
    // More than one file means that at least one level layout was found beside the standard table.
    ASSERT_GT(files.size(), 1u);
    int balls = 0;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const Json layout = Json::parse(text.str());
        for (const Json& shipped : layout.at("ballInfos")) {
            auto ball = FromJsonText<BallInfo>(shipped.dump());
            ASSERT_TRUE(ball) << file;
            const std::string written = ToJsonText(*ball);
            // Comparing text makes key order and number format count, not just the values.
            EXPECT_EQ(written, ExpectedBallText(shipped).dump()) << file;
            auto back = FromJsonText<BallInfo>(written);
            ASSERT_TRUE(back) << file;
            EXPECT_EQ(*back, *ball) << file;
            ++balls;
        }
    }
    // The standard table alone has 16 balls, so a larger total proves that level layouts
    // contributed some.
    EXPECT_GT(balls, 16);
}

// The blocks are computed on each call, not stored: after posx goes from 2 to 7, the next call
// returns 7 in the second slot.
TEST(BallInfo, DerivedBlocksFollowTheFields) {
    BallInfo b;
    b.idx = 1;
    b.posx = 2;
    b.posy = 3;
    b.radius = 4;
    EXPECT_EQ(b.arrPosParam(), (std::array<std::int32_t, 3>{1, 2, 3}));
    b.posx = 7;
    EXPECT_EQ(b.arrPosWithRParam(), (std::array<std::int32_t, 4>{1, 7, 3, 4}));
}

TEST(PoolConfig, EmptyPathGivesNothing) { EXPECT_EQ(PoolConfig::ReadyConfig(""), nullptr); }

TEST(PoolConfig, MissingLayoutIsLoggedAndGivesNothing) {
    // The capture has to exist before the load, or the message it looks for would be missed.
    LogCapture capture;
    EXPECT_EQ(PoolConfig::ReadyConfig("Configs/Pool/NoSuchTable"), nullptr);
    EXPECT_TRUE(capture.Contains("NoSuchTable"));
}

TEST(PoolConfig, StandardTableIsAWholeLayoutInIdxOrder) {
    auto info = PoolConfig::ReadyConfig(PoolConfig::STANDARD);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->ballInfos.size(), 16u);
    EXPECT_EQ(info->holeInfos.size(), 6u);
    EXPECT_GE(info->wallInfos.size(), 6u);
    // Each record's idx equals its place in its list, for balls here and for walls and holes
    // below, so a lookup by idx can index the list directly.
    for (std::size_t i = 0; i < info->ballInfos.size(); ++i) {
        const BallInfo& b = *info->ballInfos[i];
        EXPECT_EQ(b.idx, static_cast<int>(i));
        EXPECT_EQ(b.alive, 1);
        EXPECT_EQ(b.radius, 2321);
        EXPECT_TRUE(info->deskInfo->Contains(b.posx, b.posy));
    }
    for (std::size_t i = 0; i < info->wallInfos.size(); ++i)
        EXPECT_EQ(info->wallInfos[i]->idx, static_cast<int>(i));
    for (std::size_t i = 0; i < info->holeInfos.size(); ++i)
        EXPECT_EQ(info->holeInfos[i]->idx, static_cast<int>(i));
    // Portrait: the long side runs along y.
    EXPECT_GT(info->deskInfo->top - info->deskInfo->bottom, info->deskInfo->right - info->deskInfo->left);
    EXPECT_LT(info->deskInfo->left, info->deskInfo->right);
}

}  // namespace
}  // namespace banked::core
