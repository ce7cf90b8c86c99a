// Shots played to rest on the eight-ball table, their events and the referee's ruling on them;
// the rack and the spotting of balls on the foot spot line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/model/PoolConfig.h"
#include "core/pool/PoolPreview.h"
#include "engine/resources/Resources.h"
#include "match/rules/Referee.h"
#include "match/shot/ShotPlay.h"
#include "match/table/EightBallRack.h"

namespace banked::match {
namespace {

std::shared_ptr<core::PoolInfo> Rack() {
    engine::Resources::Instance().SetRoot(BANKED_RESOURCES_DIR);
    auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    // A config that cannot be had becomes a null rack, which the ASSERT in SetUp reports, instead
    // of an empty table being dereferenced.
    return table ? RackEightBall(*table) : nullptr;
}

struct Placed {
    int idx, x, y;
};

// The rack's balls, all off the table but the ones placed.
core::BallInfoList Only(const core::PoolInfo& rack, const std::vector<Placed>& placed) {
    // Works on a clone, so the fixture's rack keeps its layout. The clone starts with the racked
    // balls, which is why all are taken off before the placed ones are put back.
    core::BallInfoList balls = rack.CloneBallInfos();
    for (auto& b : balls) b->alive = 0;
    for (const auto& p : placed) {
        auto& b = *balls[static_cast<std::size_t>(p.idx)];
        b.alive = 1;
        b.posx = p.x;
        b.posy = p.y;
    }
    return balls;
}

core::HitInfo Toward(int fromx, int fromy, int tox, int toy, int force) {
    const double dx = tox - fromx, dy = toy - fromy, len = std::hypot(dx, dy);
    core::HitInfo hit;
    hit.force = force;
    // The direction is scaled to length 65536 whatever the distance, so only force sets the
    // strength: from (0, 0) toward (3, 4) the aim is 0.6 and 0.8 of it, 39322 and 52429. The two
    // points must differ, since a length of zero gives no direction.
    hit.aimx = static_cast<int>(std::lround(dx / len * 65536.0));
    hit.aimy = static_cast<int>(std::lround(dy / len * 65536.0));
    return hit;
}

class EightBallShots : public testing::Test {
  protected:
    void SetUp() override {
        rack = Rack();
        ASSERT_TRUE(rack);
        // The marks and the preview are both made from the rack, so it has to be built and checked
        // first.
        marks = TableMarks::Of(*rack->deskInfo);
        preview.Initialize(rack);
    }
    void TearDown() override { preview.Destory(); }

    std::shared_ptr<core::PoolInfo> rack;
    TableMarks marks;
    core::PoolPreview preview;
};

TEST_F(EightBallShots, RackSitsOnTheFootSpotWithTheCueBallBehindTheHeadString) {
    const auto& b = rack->ballInfos;
    EXPECT_EQ(b[1]->posx, marks.footSpotX);
    EXPECT_EQ(b[1]->posy, marks.footSpotY);
    EXPECT_LT(b[0]->posy, marks.headStringY);
    // The eight in the middle of the third row, a solid and a stripe in the back corners.
    EXPECT_EQ(b[8]->posx, marks.footSpotX);
    EXPECT_GT(b[8]->posy, b[1]->posy);
    EXPECT_TRUE(preview.CheckBallsByPoolInfo(rack->ballInfos)) << "racked balls overlap or leave the bed";
    int corners[2] = {0, 0};
    for (const auto& ball : b) {
        // Finds the two back corners through the 13: the same row and the same distance from the
        // middle line, on either side. The 13 counts itself as a stripe, so the opposite corner
        // must hold a solid.
        if (ball->posy == b[13]->posy &&
            std::abs(ball->posx - marks.footSpotX) == std::abs(b[13]->posx - marks.footSpotX))
            ++corners[GroupOf(ball->idx) == BallGroup::Solids ? 0 : 1];
    }
    EXPECT_EQ(corners[0], 1);
    EXPECT_EQ(corners[1], 1);
}

struct ShotCase {
    const char* name;
    std::vector<Placed> balls;  // empty: the full rack
    int force;
    int aimAtX, aimAtY;  // the point the cue ball is aimed at
    MatchState state;
    // What the events must say.
    int firstBallStruck;
    std::vector<Pocketing> pocketed;
    bool cueCrossedHeadString;
    // And the ruling on them.
    Foul foul;
    bool rerack;
    bool turnKept;
};

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

MatchState Breaking() { return MatchState{}; }
MatchState Groups(BallInHand inHand = BallInHand::None) {
    // The shooter stays at the default, player 0, so solids such as the 2 and the 3 are the
    // shooter's own balls.
    MatchState s;
    s.isBreak = false;
    s.ballInHand = inHand;
    s.groups = {BallGroup::Solids, BallGroup::Stripes};
    return s;
}

// kShots is built before any fixture has read a table, so the marks are repeated here as numbers
// and must match those of the standard table.
constexpr int kHead = -40206;  // the standard table's head string
constexpr int kApexY = 40206;  // and its foot spot

// In the own-ball case the cue ball at (-20000, -60000), the 3 at (-30000, -70000) and the corner
// aimed at elsewhere, (-40560, -80767), lie almost on one line, so a straight shot pots the 3 in
// pocket 0. In the foul from behind the line the 2 does fall, in pocket 4, but it was struck
// before the cue ball crossed, so the turn is lost.
const ShotCase kShots[] = {
    {"full_power_straight_break_opens_the_table",
     {},
     65536,
     0,
     kApexY,
     Breaking(),
     1,
     {},
     true,
     Foul::None,
     false,
     false},
    {"break_that_misses_the_rack_is_racked_again",
     {},
     65536,
     40000,
     kHead - 2321,
     Breaking(),
     -1,
     {},
     false,
     Foul::None,
     true,
     false},
    {"cue_ball_into_the_corner_pocket",
     {{0, -30000, -70000}, {3, 20000, 20000}},
     20000,
     -40560,
     -80767,
     Groups(),
     -1,
     {{0, 0}},
     false,
     Foul::CuePocketed,
     false,
     false},
    {"own_ball_into_the_corner_pocket_keeps_the_turn",
     {{0, -20000, -60000}, {3, -30000, -70000}},
     30000,
     -30000,
     -70000,
     Groups(),
     3,
     {{3, 0}},
     false,
     Foul::None,
     false,
     true},
    {"from_behind_the_line_a_ball_behind_it_first_is_a_foul",
     {{0, 0, kHead - 2321}, {2, 20000, kHead - 12000}},
     20000,
     20000,
     kHead - 12000,
     Groups(BallInHand::BehindHeadString),
     2,
     {{2, 4}},
     false,
     Foul::CueDidNotCrossHeadString,
     false,
     false},
    {"from_behind_the_line_a_ball_beyond_it_is_legal",
     {{0, 0, kHead - 2321}, {2, 0, 0}},
     20000,
     0,
     0,
     Groups(BallInHand::BehindHeadString),
     2,
     {},
     true,
     Foul::None,
     false,
     false},
};

class EightBallShotCases : public EightBallShots, public testing::WithParamInterface<ShotCase> {};

TEST_P(EightBallShotCases, EventsAndRuling) {
    const ShotCase& c = GetParam();
    const core::BallInfoList before = c.balls.empty() ? rack->CloneBallInfos() : Only(*rack, c.balls);
    const core::BallInfo& cue = *before[0];
    const auto outcome =
        PlayShot(preview, before, Toward(cue.posx, cue.posy, c.aimAtX, c.aimAtY, c.force), marks);
    const ShotEvents& e = outcome.events;
    EXPECT_EQ(e.firstBallStruck, c.firstBallStruck);
    // With the full rack neither the balls that fall nor the turn are compared with the row; the
    // isBreak check below holds such a shot to the rule of the break instead.
    if (!c.balls.empty()) EXPECT_EQ(e.pocketed, c.pocketed);
    EXPECT_EQ(e.cueCrossedHeadString, c.cueCrossedHeadString);
    EXPECT_TRUE(e.offTable.empty());
    // Judged on the table before the shot; the balls at rest would already lack the ones just
    // pocketed.
    const RefereeDecision d = Judge(TableOf(before), e, c.state);
    EXPECT_EQ(d.foul, c.foul);
    EXPECT_EQ(d.rerack, c.rerack);
    if (!c.balls.empty()) EXPECT_EQ(d.turnKept, c.turnKept);
    if (c.state.isBreak && !c.rerack) EXPECT_TRUE(!e.pocketed.empty() || ObjectBallsAtCushions(e) >= 4);
    // Every ball comes to rest on the bed or in a pocket, with its make kept.
    for (const auto& ball : outcome.atRest) {
        EXPECT_EQ(ball->radius, before[static_cast<std::size_t>(ball->idx)]->radius);
        // A ball is on the table afterwards exactly when it was there before and was not pocketed,
        // so the balls a case left off must stay off. This reads before after the shot, so
        // PlayShot must not change it.
        EXPECT_EQ(ball->alive == 1,
                  !e.Pocketed(ball->idx) && before[static_cast<std::size_t>(ball->idx)]->alive == 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EightBallShotCases, testing::ValuesIn(kShots),
                         [](const testing::TestParamInfo<ShotCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EightBallShots, TheSameShotGivesTheSameOutcome) {
    const core::BallInfoList before = rack->CloneBallInfos();
    const core::HitInfo hit = Toward(before[0]->posx, before[0]->posy, 300, kApexY, 65536);
    const auto first = PlayShot(preview, before, hit, marks);
    // Uses the same preview and the same balls again, so anything the first shot left behind in
    // either could show as a difference.
    const auto again = PlayShot(preview, before, hit, marks);
    EXPECT_EQ(first.events, again.events);
    for (std::size_t i = 0; i < first.atRest.size(); ++i) EXPECT_EQ(*first.atRest[i], *again.atRest[i]);
}

// ---- spotting

struct SpotCase {
    const char* name;
    std::vector<Placed> balls;  // on the table before the spot
    int spot;
    bool placed;
    int wantY;  // relative to the foot spot; only when placed
};

void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.name; }

constexpr int kR = 2321;
// The limit for a ball's far edge: a centre can lie at 80413 - 2321 = 78092 at most, which is
// 37886 past the foot spot.
constexpr int kTop = 80413;

// Two centres must be 2 * 2321 = 4642 apart. Behind a ball on the spot that asks for 4642 and the
// row wants 4656; behind one at 2321 it asks for 6963 and the row wants 6976, each the least
// multiple of 16 that clears. In the last row nine balls with gaps of 2 reach 37152, so the next
// place would be 41794, beyond the 37886 that fit, and the eight goes in front at -4656.
const SpotCase kSpots[] = {
    {"free_spot", {{0, 0, -50000}}, 8, true, 0},
    {"ball_on_the_spot_goes_behind_it", {{0, 0, -50000}, {3, 0, kApexY}}, 8, true, 2 * kR + 14},
    {"ball_just_behind_the_spot_pushes_past_it", {{3, 0, kApexY + kR}}, 8, true, 6976},
    {"line_behind_full_goes_in_front",
     {{1, 0, kApexY},
      {2, 0, kApexY + 2 * kR + 2},
      {3, 0, kApexY + 4 * kR + 4},
      {4, 0, kApexY + 6 * kR + 6},
      {5, 0, kApexY + 8 * kR + 8},
      {6, 0, kApexY + 10 * kR + 10},
      {7, 0, kApexY + 12 * kR + 12},
      {9, 0, kApexY + 14 * kR + 14},
      {10, 0, kApexY + 16 * kR + 16}},
     8,
     true,
     -4656},
};

class EightBallSpots : public EightBallShots, public testing::WithParamInterface<SpotCase> {};

TEST_P(EightBallSpots, OnTheFootSpotLine) {
    const SpotCase& c = GetParam();
    core::BallInfoList balls = Only(*rack, c.balls);
    ASSERT_EQ(SpotBalls(balls, {c.spot}, marks), c.placed);
    const auto& ball = *balls[static_cast<std::size_t>(c.spot)];
    EXPECT_EQ(ball.alive, 1);
    EXPECT_EQ(ball.posx, marks.footSpotX);
    EXPECT_EQ(ball.posy - marks.footSpotY, c.wantY);
    EXPECT_LE(ball.posy + ball.radius, kTop);
    for (const auto& other : balls) {
        // Balls that a case leaves off keep their racked coordinates: the 1 would still lie on the
        // foot spot and look like an overlap. The spotted ball is skipped as its distance to
        // itself is zero.
        if (other->alive != 1 || other->idx == c.spot) continue;
        const double gap = std::hypot(other->posx - ball.posx, other->posy - ball.posy);
        EXPECT_GE(gap, 2.0 * kR) << "overlaps ball " << other->idx;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EightBallSpots, testing::ValuesIn(kSpots),
                         [](const testing::TestParamInfo<SpotCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace banked::match
