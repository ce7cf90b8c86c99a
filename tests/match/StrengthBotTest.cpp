// The strength bots: the straight-line pots they read from the balls, the errors they add, and
// the shots they choose at set positions on the standard table, played for real in a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "core/model/PoolConfig.h"
#include "engine/resources/Resources.h"
#include "match/bot/BotStrength.h"
#include "match/bot/PotLines.h"
#include "match/bot/StrengthBot.h"
#include "match/frame/Frame.h"
#include "match/table/EightBallRack.h"

namespace banked::match {
namespace {

std::shared_ptr<core::PoolInfo> Rack() {
    engine::Resources::Instance().SetRoot(BANKED_RESOURCES_DIR);
    auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    return table ? RackEightBall(*table) : nullptr;
}

struct Place {
    int idx;
    int x, y;
};

// The rack's balls with only the ones listed on the table, where listed.
core::BallInfoList BallsAt(const core::PoolInfo& rack, const std::vector<Place>& places) {
    core::BallInfoList balls = CopyBalls(rack.ballInfos);
    for (auto& b : balls) b->alive = 0;
    for (const auto& p : places) {
        auto& b = *balls[static_cast<std::size_t>(p.idx)];
        b.alive = 1;
        b.stop = 1;
        b.posx = p.x;
        b.posy = p.y;
    }
    return balls;
}

TEST(StrengthNamed, ReadsOnlyTheThreeNames) {
    EXPECT_EQ(StrengthNamed("easy"), BotStrength::Easy);
    EXPECT_EQ(StrengthNamed("medium"), BotStrength::Medium);
    EXPECT_EQ(StrengthNamed("hard"), BotStrength::Hard);
    for (const char* other : {"", "Hard", "simple", "hardest"}) EXPECT_FALSE(StrengthNamed(other)) << other;
}

struct TargetCase {
    const char* name;
    BallGroup group;
    std::vector<int> onTable;
    std::vector<int> targets;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

const TargetCase kTargets[] = {
    {"open_table_all_but_the_eight", BallGroup::Open, {0, 3, 8, 12}, {3, 12}},
    {"solids_only_their_own", BallGroup::Solids, {0, 3, 8, 12}, {3}},
    {"stripes_only_their_own", BallGroup::Stripes, {0, 3, 8, 12}, {12}},
    {"cleared_group_on_the_eight", BallGroup::Solids, {0, 8, 12}, {8}},
    {"cleared_and_eight_gone", BallGroup::Stripes, {0, 3}, {}},
};

class PotTargets : public testing::TestWithParam<TargetCase> {};

TEST_P(PotTargets, AreTheGroupOrTheEight) {
    TableBefore table;
    for (int idx : GetParam().onTable) table.onTable.set(static_cast<std::size_t>(idx));
    EXPECT_EQ(TargetsOf(GetParam().group, table), GetParam().targets);
}

INSTANTIATE_TEST_SUITE_P(Cases, PotTargets, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<TargetCase>& info) {
                             return std::string(info.param.name);
                         });

// Pots of ball 1 towards the left side pocket (at about (-40206, 0)), the cue ball straight
// behind it unless moved.
struct LineCase {
    const char* name;
    std::vector<Place> balls;
    bool sidePot;  // a clear pot of ball 1 into the left side pocket
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

const LineCase kLines[] = {
    {"straight_in", {{0, 0, 0}, {1, -20000, 0}}, true},
    {"cue_path_blocked", {{0, 0, 0}, {1, -20000, 0}, {9, -10000, 1000}}, false},
    {"pocket_path_blocked", {{0, 0, 0}, {1, -20000, 0}, {9, -30000, -2000}}, false},
    {"ball_just_clear_of_the_cue_path", {{0, 0, 0}, {1, -20000, 0}, {9, -10000, 4800}}, true},
    {"cut_too_thin", {{0, -20000, 30000}, {1, -20000, 0}}, false},
};

class PotLinesRead : public testing::TestWithParam<LineCase> {};

TEST_P(PotLinesRead, OnlyClearStraightPots) {
    auto rack = Rack();
    ASSERT_TRUE(rack);
    const BallSpots spots = BallSpots::Of(BallsAt(*rack, GetParam().balls));
    bool sidePot = false;
    for (const auto& line : ClearPots(spots, {1}, rack->holeInfos)) {
        const auto& hole = *rack->holeInfos[static_cast<std::size_t>(line.pocket)];
        EXPECT_EQ(line.ball, 1);
        EXPECT_GE(line.cutCos, kThinnestCutCos);
        if (hole.posx < 0 && std::abs(hole.posy) < 5000) sidePot = true;
    }
    EXPECT_EQ(sidePot, GetParam().sidePot);
}

INSTANTIATE_TEST_SUITE_P(Cases, PotLinesRead, testing::ValuesIn(kLines),
                         [](const testing::TestParamInfo<LineCase>& info) {
                             return std::string(info.param.name);
                         });

// One-cushion banks of ball 1 into the right side pocket (idx 5, at about (41506, 0)) off the
// left cushion: the ball's centre meets the cushion at x = -37885, about (-37885, 16300).
struct BankCase {
    const char* name;
    std::vector<Place> balls;
    bool bank;  // a clear bank of ball 1 off the left cushion into the right side pocket
};

void PrintTo(const BankCase& c, std::ostream* os) { *os << c.name; }

const BankCase kBanks[] = {
    {"across_the_table", {{0, 0, 26000}, {1, -20000, 20000}}, true},
    {"path_to_the_cushion_blocked", {{0, 0, 26000}, {1, -20000, 20000}, {9, -29000, 18000}}, false},
    {"path_from_the_cushion_blocked", {{0, 0, 26000}, {1, -20000, 20000}, {9, 0, 12200}}, false},
    {"cue_path_to_the_ghost_ball_blocked", {{0, 0, 26000}, {1, -20000, 20000}, {9, -8000, 23500}}, false},
    // Sent so it meets the cushion in the side pocket's mouth: it would drop there.
    {"meets_the_cushion_at_a_mouth", {{0, -5000, 6000}, {1, -20000, 2000}}, false},
    // On the cushion already: nothing to come off.
    {"frozen_on_the_cushion", {{0, 0, 26000}, {1, -37000, 20000}}, false},
};

class BankLinesRead : public testing::TestWithParam<BankCase> {};

TEST_P(BankLinesRead, OnlyClearBanksOffTheCushion) {
    auto rack = Rack();
    ASSERT_TRUE(rack);
    const BallSpots spots = BallSpots::Of(BallsAt(*rack, GetParam().balls));
    const TableMarks marks = TableMarks::Of(*rack->deskInfo);
    bool bank = false;
    for (const auto& line : ClearBanks(spots, {1}, rack->holeInfos, marks)) {
        EXPECT_NE(line.cushion, Cushion::None);
        EXPECT_GE(line.cutCos, kThinnestCutCos);
        if (line.pocket == 5 && line.cushion == Cushion::Left) bank = true;
    }
    EXPECT_EQ(bank, GetParam().bank);
}

INSTANTIATE_TEST_SUITE_P(Cases, BankLinesRead, testing::ValuesIn(kBanks),
                         [](const testing::TestParamInfo<BankCase>& info) {
                             return std::string(info.param.name);
                         });

// The error each strength adds, measured over many shots: its spread in aim (degrees) and in
// force (share of the force).
struct SpreadCase {
    const char* name;
    BotStrength strength;
    double aimDegrees;
    double forceShare;
};

void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }

const SpreadCase kSpreads[] = {
    {"easy", BotStrength::Easy, 1.0, 0.10},
    {"medium", BotStrength::Medium, 0.3, 0.04},
    {"hard", BotStrength::Hard, 0.0, 0.0},
};

class ShotErrors : public testing::TestWithParam<SpreadCase> {};

TEST_P(ShotErrors, HaveTheStrengthsSpread) {
    StrengthBot bot(GetParam().strength, 5);
    core::HitInfo chosen;
    chosen.force = 30000;
    chosen.aimx = 0;
    chosen.aimy = 65536;
    double aim2 = 0.0, force2 = 0.0, aimSum = 0.0;
    constexpr int kShots = 4000;
    for (int i = 0; i < kShots; ++i) {
        const core::HitInfo hit = bot.WithError(chosen);
        const double degrees = std::atan2(-hit.aimx, hit.aimy) * 180.0 / std::numbers::pi;
        const double share = hit.force / 30000.0 - 1.0;
        aimSum += degrees;
        aim2 += degrees * degrees;
        force2 += share * share;
        EXPECT_EQ(hit.spinx, chosen.spinx);
    }
    const double aimSpread = std::sqrt(aim2 / kShots), forceSpread = std::sqrt(force2 / kShots);
    EXPECT_NEAR(aimSpread, GetParam().aimDegrees, 0.1 * GetParam().aimDegrees + 0.001);
    EXPECT_NEAR(forceSpread, GetParam().forceShare, 0.1 * GetParam().forceShare + 0.0001);
    EXPECT_NEAR(aimSum / kShots, 0.0, 0.1) << "the error has no bias";
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotErrors, testing::ValuesIn(kSpreads),
                         [](const testing::TestParamInfo<SpreadCase>& info) {
                             return std::string(info.param.name);
                         });

// Set positions, the shooter on solids, played with the hard bot's choice.
struct PositionCase {
    const char* name;
    std::vector<Place> balls;
    BallInHand ballInHand;
    bool wins;  // the eight, called: the frame won; otherwise the table kept
    bool bank;  // no straight pot goes: the ball is banked off a cushion
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

const PositionCase kPositions[] = {
    {"side_pocket_pot",
     {{0, 0, 0}, {1, -20000, 0}, {8, 20000, 50000}, {9, 25000, -50000}},
     BallInHand::None,
     false,
     false},
    {"corner_pot_among_stripes",
     {{0, -11056, 22111}, {1, -20000, 40000}, {8, 0, -30000}, {9, 20000, 10000}, {10, 30000, 60000}},
     BallInHand::None,
     false,
     false},
    {"in_hand_anywhere",
     {{1, 15000, -30000}, {4, -25000, 50000}, {8, 0, 0}, {12, 0, 40000}},
     BallInHand::Anywhere,
     false,
     false},
    {"on_the_eight", {{0, 0, -30000}, {8, -10000, 20000}, {11, 25000, 0}}, BallInHand::None, true, false},
    // Stripes stand in the straight lines of ball 1 to the two pockets on its side, and the
    // bank across to the far side pocket needs a cut no safe touch of the grid makes.
    {"bank_when_no_straight_pot",
     {{0, -7610, 27132}, {1, -20000, 20000}, {8, 20000, -50000}, {9, -31000, 9000}, {10, -23060, 5000}},
     BallInHand::None,
     false,
     true},
};

class HardBotAt : public testing::TestWithParam<PositionCase> {};

TEST_P(HardBotAt, PotsAndKeepsTheTable) {
    auto rack = Rack();
    ASSERT_TRUE(rack);
    MatchState state;
    state.isBreak = false;
    state.groups = {BallGroup::Solids, BallGroup::Stripes};
    state.ballInHand = GetParam().ballInHand;
    Frame frame(rack, state, BallsAt(*rack, GetParam().balls), "bot-position");
    core::PoolPreview preview;
    preview.Initialize(rack);
    StrengthBot bot(BotStrength::Hard, 3);
    const BallSpots spots = BallSpots::Of(frame.Balls());
    const auto targets = TargetsOf(BallGroup::Solids, spots.Table());
    if (GetParam().ballInHand == BallInHand::None)
        EXPECT_EQ(ClearPots(spots, targets, rack->holeInfos).empty(), GetParam().bank);
    const ShotInput input = bot.Choose(frame, preview);
    EXPECT_EQ(input.cuePlacement.has_value(), GetParam().ballInHand != BallInHand::None);
    const auto decision = frame.Shoot(preview, input);
    ASSERT_TRUE(decision) << "the frame refused the bot's shot";
    EXPECT_TRUE(decision->Legal());
    if (GetParam().wins) {
        EXPECT_NE(input.calledPocket, kNoPocket);
        EXPECT_EQ(decision->winner, 0);
    } else {
        EXPECT_EQ(input.calledPocket, kNoPocket);
        EXPECT_TRUE(decision->turnKept);
    }
    if (GetParam().bank) {
        // Aimed within the touch grid of a bank's ghost ball, the ball reaching a cushion.
        const auto& cue = spots.spot[kCueBall];
        const double aim = std::atan2(input.hitInfo.aimy, input.hitInfo.aimx);
        double nearest = 180.0;
        for (const auto& line : ClearBanks(spots, targets, rack->holeInfos, frame.Marks())) {
            const double d = std::remainder(aim - std::atan2(line.ghosty - cue.y, line.ghostx - cue.x),
                                            2 * std::numbers::pi);
            nearest = std::min(nearest, std::abs(d) * 180.0 / std::numbers::pi);
        }
        EXPECT_LE(nearest, 2.05) << "not a bank's aim";
        EXPECT_FALSE(frame.Record().shots.back().events.cushionsAfterContact.empty());
    }
    preview.Destory();
}

INSTANTIATE_TEST_SUITE_P(Cases, HardBotAt, testing::ValuesIn(kPositions),
                         [](const testing::TestParamInfo<PositionCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace banked::match
