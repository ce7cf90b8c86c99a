// The shot preview: its records, that it agrees with the main world exactly, ball checks and
// the free-position search.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/FixedPoint.h"
#include "core/pool/PoolCore.h"
#include "tests/core/pool/PoolTestTable.h"

namespace banked::core {
namespace {

using pooltest::kRadius;
using pooltest::kStep;

// ---- what the preview records ---------------------------------------------------------------

struct BallState {
    int idx, alive, posx, posy;
    double w, x, y, z;
    bool operator==(const BallState&) const = default;
};

struct TickRecord {
    int result = 0;
    std::vector<CollisionInfo> contacts;
    std::vector<BallState> balls;
    bool operator==(const TickRecord&) const = default;
};

BallState StateOf(const BallInfo& b) {
    return {b.idx, b.alive, b.posx, b.posy, b.quaw, b.quax, b.quay, b.quaz};
}

std::vector<BallState> StatesOf(const BallInfoList& balls) {
    std::vector<BallState> out;
    for (const auto& b : balls) out.push_back(StateOf(*b));
    return out;
}

std::vector<BallState> StatesOf(std::span<const BallSnapshot> balls) {
    std::vector<BallState> out;
    for (const auto& b : balls)
        out.push_back({b.idx, b.alive, b.posx, b.posy, b.quaw, b.quax, b.quay, b.quaz});
    return out;
}

// A contact without its tick number (the main world's ticks are not numbered).
std::vector<CollisionInfo> ContactsOf(const CollisionInfoList& list) {
    std::vector<CollisionInfo> out;
    for (const auto& c : list) {
        CollisionInfo copy = *c;
        copy.tick = 0;
        out.push_back(copy);
    }
    return out;
}

std::string Describe(const TickRecord& t) {
    std::ostringstream s;
    s << "result " << t.result << ", " << t.contacts.size() << " contacts";
    for (const auto& c : t.contacts) s << " [" << c.collisionType << " " << c.idxA << "-" << c.idxB << "]";
    for (const auto& b : t.balls)
        s << " (" << b.idx << ":" << b.alive << " " << b.posx << "," << b.posy << ")";
    return s.str();
}

// Plays the core's current shot in the main world, tick by tick, as the table sees it.
std::vector<TickRecord> PlayForReal(PoolCore& core) {
    std::vector<TickRecord> ticks;
    core.HitBall();
    while (core.coreSM->GetCurrentStateId() == PoolCoreStateId::Work && ticks.size() < 36000) {
        core.Update(kStep);
        ticks.push_back({core.tickInfo.result, ContactsOf(core.tickInfo.collisionInfos),
                         StatesOf(core.poolInfo->ballInfos)});
    }
    return ticks;
}

std::vector<TickRecord> FromPreview(const PreviewInfo& p) {
    std::vector<TickRecord> ticks;
    for (const auto& t : p.tickInfos)
        ticks.push_back({t.result, ContactsOf(t.collisionInfos), StatesOf(p.TickBallsAt(t.tick))});
    return ticks;
}

// Random non-overlapping balls on the standard table; a few taken off.
BallInfoList RandomLayout(const PoolInfo& table, std::mt19937& rng) {
    const DeskInfo& desk = *table.deskInfo;
    const int margin = kRadius + 200;
    std::uniform_int_distribution<int> xs(desk.left + margin, desk.right - margin);
    std::uniform_int_distribution<int> ys(desk.bottom + margin, desk.top - margin);
    std::bernoulli_distribution off(0.1);
    BallInfoList balls;
    for (const auto& source : table.ballInfos) {
        auto b = source->CloneInfo();
        b->alive = (b->idx == 0 || !off(rng)) ? 1 : 0;
        for (int attempt = 0; attempt < 1000; ++attempt) {
            b->posx = xs(rng);
            b->posy = ys(rng);
            bool clear = true;
            for (const auto& other : balls) {
                if (std::hypot(other->posx - b->posx, other->posy - b->posy) < 2.0 * kRadius + 50)
                    clear = false;
            }
            if (clear) break;
        }
        balls.push_back(b);
    }
    return balls;
}

void RandomShot(PoolCore& core, std::mt19937& rng) {
    auto [x, y] = pooltest::Direction(std::uniform_real_distribution<double>(0.0, 360.0)(rng));
    core.SetAim(x, y);
    core.SetForce(std::uniform_int_distribution<int>(500, 65536)(rng));
    // Cue-tip offsets anywhere in most of the ball's face.
    double r = 0.8 * std::sqrt(std::uniform_real_distribution<double>(0.0, 1.0)(rng));
    double a = std::uniform_real_distribution<double>(0.0, 2.0 * M_PI)(rng);
    core.SetSpin(static_cast<int>(r * std::cos(a) * 65536), static_cast<int>(r * std::sin(a) * 65536));
}

// Compares a preview with the real shot; returns a description of the first difference.
std::string FirstDifference(const PreviewInfo& preview, const std::vector<TickRecord>& real,
                            const PoolInfo& table) {
    const auto predicted = FromPreview(preview);
    if (preview.tick != static_cast<int>(predicted.size())) return "tick count disagrees with the records";
    for (std::size_t i = 0; i < predicted.size() && i < real.size(); ++i) {
        if (!(predicted[i] == real[i]))
            return "tick " + std::to_string(i) + ": preview " + Describe(predicted[i]) + " / real " +
                   Describe(real[i]);
    }
    if (predicted.size() != real.size())
        return "preview ran " + std::to_string(predicted.size()) + " ticks, the table " +
               std::to_string(real.size());
    if (StatesOf(preview.ballInfos) != StatesOf(table.ballInfos)) return "balls at rest differ";
    return "";
}

TEST(PoolPreviewAgreement, PreviewEqualsTheRealShotForFiveHundredRandomLayouts) {
    auto table = pooltest::StandardTable();
    ASSERT_TRUE(table);
    // Target rings as levels have them: the main world registers them in another order.
    for (int i = 0; i < 3; ++i) {
        auto circle = std::make_shared<CircleInfo>();
        circle->idx = i;
        circle->posx = -20000 + 20000 * i;
        circle->posy = 30000 - 25000 * i;
        circle->radius = 6690;
        table->circleInfos.push_back(circle);
    }
    PoolCore core;
    ASSERT_TRUE(core.Initialize(table));
    ASSERT_GE(core.physics->handler, 0);
    core.ResetAllBall();
    std::mt19937 rng(20261222);
    int contacts = 0, drops = 0;
    for (int layoutNo = 0; layoutNo < 500; ++layoutNo) {
        // A layout the table accepts: every ball on the bed, touching nothing.
        BallInfoList balls = RandomLayout(*table, rng);
        for (int retry = 0; retry < 100 && !core.preview->CheckBallsByPoolInfo(balls); ++retry)
            balls = RandomLayout(*table, rng);
        core.SetBalls(balls);
        // Two shots per layout: the second starts from wherever the first left the main world.
        for (int shot = 0; shot < 2; ++shot) {
            if (table->ballInfos[0]->alive == 0) {
                auto cue = table->ballInfos[0]->CloneInfo();
                core.preview->GetVaildPositionByPoolInfo(*cue);
                core.SetBall(cue);
            }
            RandomShot(core, rng);
            core.PreviewHitBall(TickBalls::Keep);
            const PreviewInfo preview = core.previewInfo;
            const auto real = PlayForReal(core);
            const std::string diff = FirstDifference(preview, real, *table);
            ASSERT_EQ(diff, "") << "layout " << layoutNo << ", shot " << shot;
            contacts += static_cast<int>(preview.collisionInfos.size());
            drops += static_cast<int>(preview.inHoles.size());
        }
    }
    // The layouts were lively enough to mean something.
    EXPECT_GT(contacts, 5000);
    EXPECT_GT(drops, 100);
}

TEST(PoolPreviewAgreement, APreviewThatWasNeverPlayedDoesNotMoveTheNextOne) {
    auto table = pooltest::StandardTable();
    ASSERT_TRUE(table);
    PoolCore core;
    ASSERT_TRUE(core.Initialize(table));
    core.ResetAllBall();
    std::mt19937 rng(5);
    // A preview the player never shoots: the preview world is left at that shot's end.
    RandomShot(core, rng);
    core.SetForce(65536);
    core.PreviewHitBall();
    ASSERT_GT(core.previewInfo.tick, 10);
    // The shot actually played is another one; its preview must still match the table.
    RandomShot(core, rng);
    core.PreviewHitBall(TickBalls::Keep);
    const PreviewInfo preview = core.previewInfo;
    const auto real = PlayForReal(core);
    EXPECT_EQ(FirstDifference(preview, real, *table), "");
}

TEST(PoolPreviewRecords, TicksAreNumberedAndContactsSplitByKind) {
    auto table = pooltest::StandardTable();
    ASSERT_TRUE(table);
    PoolPreview preview;
    preview.Initialize(table);
    // The break: full power at the apex ball.
    const auto& cue = *table->ballInfos[0];
    const auto& apex = *table->ballInfos[1];
    const double dx = apex.posx - cue.posx, dy = apex.posy - cue.posy, len = std::hypot(dx, dy);
    HitInfo hit;
    hit.force = 65536;
    hit.aimx = RoundToFixed(dx / len);
    hit.aimy = RoundToFixed(dy / len);
    PreviewInfo p = preview.Preview(table->ballInfos, hit, TickBalls::Keep);

    ASSERT_GT(p.tick, 1);
    ASSERT_EQ(p.tick, static_cast<int>(p.tickInfos.size()));
    std::size_t all = 0, balls = 0, walls = 0, holes = 0;
    std::vector<int> dropped;
    for (int n = 0; n < p.tick; ++n) {
        const TickInfo& t = p.tickInfos[static_cast<std::size_t>(n)];
        EXPECT_EQ(t.tick, n);
        EXPECT_EQ(t.result == 1, n + 1 < p.tick) << "only the last tick reports rest";
        EXPECT_EQ(p.TickBallsAt(n).size(), table->ballInfos.size());
        for (const auto& c : t.collisionInfos) EXPECT_EQ(c->tick, n);
        for (const auto& c : t.ball2bag) dropped.push_back(c->idxA);
        all += t.collisionInfos.size();
        balls += t.ball2ball.size();
        walls += t.ball2wall.size();
        holes += t.ball2bag.size();
    }
    EXPECT_EQ(p.collisionInfos.size(), all);
    EXPECT_EQ(p.ball2balls.size(), balls);
    EXPECT_EQ(p.ball2walls.size(), walls);
    EXPECT_EQ(p.ball2holes.size(), holes);
    EXPECT_EQ(p.inHoles, dropped);
    EXPECT_GT(balls, 15u) << "a break spreads the rack";
    // The balls at rest are the last tick's snapshot, and a new record list.
    EXPECT_EQ(StatesOf(p.ballInfos), StatesOf(p.TickBallsAt(p.tick - 1)));
    for (std::size_t i = 0; i < p.ballInfos.size(); ++i) {
        EXPECT_NE(p.ballInfos[i], table->ballInfos[i]);
        EXPECT_EQ(p.ballInfos[i]->idx, static_cast<int>(i));
    }
    // A ball that dropped is no longer alive.
    for (int idx : dropped) EXPECT_EQ(p.ballInfos[static_cast<std::size_t>(idx)]->alive, 0) << "ball " << idx;
}

TEST(PoolPreviewRecords, APreviewKeptByItsCallerIsUntouchedByLaterOnes) {
    auto table = pooltest::StandardTable();
    ASSERT_TRUE(table);
    PoolCore core;
    ASSERT_TRUE(core.Initialize(table));
    core.ResetAllBall();
    std::mt19937 rng(11);
    RandomShot(core, rng);
    core.SetForce(65536);
    core.PreviewHitBall(TickBalls::Keep);
    const PreviewInfo kept = core.previewInfo;  // shares its records with the core's copy
    const auto before = FromPreview(kept);
    const auto finalBefore = StatesOf(kept.ballInfos);
    ASSERT_GT(kept.tick, 10);
    // Later previews of other shots, each releasing the one before.
    for (int i = 0; i < 4; ++i) {
        RandomShot(core, rng);
        core.PreviewHitBall(i % 2 ? TickBalls::Keep : TickBalls::Skip);
    }
    EXPECT_TRUE(FromPreview(kept) == before);
    EXPECT_EQ(StatesOf(kept.ballInfos), finalBefore);
}

// The rules judge from a preview that keeps no balls per tick: it must tell the same shot as
// one that keeps them, contact for contact and ball for ball at rest.
TEST(PoolPreviewRecords, SkippingTheTickBallsChangesNothingElse) {
    auto table = pooltest::StandardTable();
    ASSERT_TRUE(table);
    PoolCore core;
    ASSERT_TRUE(core.Initialize(table));
    core.ResetAllBall();
    std::mt19937 rng(31);
    for (int shot = 0; shot < 40; ++shot) {
        RandomShot(core, rng);
        core.PreviewHitBall(TickBalls::Keep);
        const PreviewInfo kept = core.previewInfo;
        core.PreviewHitBall(TickBalls::Skip);
        const PreviewInfo& skipped = core.previewInfo;
        ASSERT_EQ(skipped.tick, kept.tick) << "shot " << shot;
        EXPECT_TRUE(skipped.tickBalls.empty());
        EXPECT_TRUE(skipped.TickBallsAt(0).empty());
        ASSERT_EQ(kept.tickBalls.size(), static_cast<std::size_t>(kept.tick) * table->ballInfos.size());
        for (int n = 0; n < kept.tick; ++n) {
            const TickInfo& a = kept.tickInfos[static_cast<std::size_t>(n)];
            const TickInfo& b = skipped.tickInfos[static_cast<std::size_t>(n)];
            ASSERT_EQ(b.result, a.result) << "shot " << shot << " tick " << n;
            ASSERT_EQ(ContactsOf(b.collisionInfos), ContactsOf(a.collisionInfos))
                << "shot " << shot << " tick " << n;
        }
        EXPECT_EQ(ContactsOf(skipped.collisionInfos), ContactsOf(kept.collisionInfos));
        EXPECT_EQ(skipped.inHoles, kept.inHoles);
        EXPECT_EQ(StatesOf(skipped.ballInfos), StatesOf(kept.ballInfos)) << "shot " << shot;
    }
}

TEST(PoolPreviewRecords, AShotThatNeverStartsIsOneTick) {
    auto table = pooltest::BoxTable(50000, 50000, {{0, 0}});
    PoolPreview preview;
    preview.Initialize(table);
    HitInfo nothing;  // force 0
    PreviewInfo p = preview.Preview(table->ballInfos, nothing);
    EXPECT_EQ(p.tick, 1);
    ASSERT_EQ(p.tickInfos.size(), 1u);
    EXPECT_NE(p.tickInfos[0].result, 1);
    EXPECT_TRUE(p.collisionInfos.empty());
    EXPECT_EQ(p.ballInfos[0]->posx, 0);
}

// ---- placing balls by hand -------------------------------------------------------------------

constexpr int kBox = 100000;  // far from every cushion in these tests

struct CheckCase {
    const char* name;
    int x, y;
    int minx, miny, maxx, maxy;
    bool expected;
};

class PreviewCheckBall : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PreviewCheckBall, NeedsTheRectangleAndAFreeSpot) {
    const CheckCase& c = GetParam();
    auto table = pooltest::BoxTable(kBox, kBox, {{0, 0}, {30000, 30000}});
    PoolPreview preview;
    preview.Initialize(table);
    BallInfo ball = *table->ballInfos[0];
    ball.posx = c.x;
    ball.posy = c.y;
    EXPECT_EQ(preview.CheckBall(ball, c.minx, c.miny, c.maxx, c.maxy), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewCheckBall,
    ::testing::Values(
        CheckCase{"freeInside", 0, 0, -20000, -20000, 20000, 20000, true},
        CheckCase{"exactlyRadiusFromLeftEdge", -20000 + kRadius, 0, -20000, -20000, 20000, 20000, true},
        CheckCase{"closerThanRadiusToLeftEdge", -20000 + kRadius - 1, 0, -20000, -20000, 20000, 20000, false},
        CheckCase{"closerThanRadiusToTop", 0, 20000 - kRadius + 1, -20000, -20000, 20000, 20000, false},
        CheckCase{"outsideTheRectangle", 50000, 0, -20000, -20000, 20000, 20000, false},
        CheckCase{"onTopOfBallOne", 30000, 29000, 0, 0, 60000, 60000, false},
        CheckCase{"touchingACushion", kBox - kRadius + 100, 0, -kBox * 2, -kBox * 2, kBox * 2, kBox * 2,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewCheckBalls, PlacesThenChecksEveryBall) {
    auto table = pooltest::BoxTable(kBox, kBox, {{0, 0}, {30000, 30000}, {-30000, 30000}});
    PoolPreview preview;
    preview.Initialize(table);
    EXPECT_TRUE(preview.CheckBalls({}, -kBox, -kBox, kBox, kBox));
    EXPECT_TRUE(preview.CheckBallsByPoolInfo(table->ballInfos));
    // Ball 2 moved onto ball 1's spot: the check sees the new positions of the list.
    auto moved = table->CloneBallInfos();
    moved[2]->posx = 30000 + 1000;
    moved[2]->posy = 30000;
    EXPECT_FALSE(preview.CheckBallsByPoolInfo(moved));
    // Moved apart again, both pass.
    moved[2]->posx = -50000;
    EXPECT_TRUE(preview.CheckBallsByPoolInfo(moved));
}

struct SearchCase {
    const char* name;
    pooltest::Point blocker;  // ball 1
    pooltest::Point start;    // where ball 2 is dropped
    int minx, miny, maxx, maxy;
    bool found;
    pooltest::Point expected;
};

class FreePositionSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FreePositionSearch, WalksRingsFromTheStart) {
    const SearchCase& c = GetParam();
    auto table = pooltest::BoxTable(kBox, kBox, {{-90000, -90000}, c.blocker, {90000, 90000}});
    PoolPreview preview;
    preview.Initialize(table);
    BallInfo ball = *table->ballInfos[2];
    ball.alive = 0;
    ball.posx = c.start.x;
    ball.posy = c.start.y;
    EXPECT_EQ(preview.GetVaildPosition(ball, c.minx, c.miny, c.maxx, c.maxy), c.found);
    EXPECT_EQ(ball.posx, c.expected.x);
    EXPECT_EQ(ball.posy, c.expected.y);
    EXPECT_EQ(ball.alive, 1);
    // The ball is placed in the preview world where the search left it.
    auto balls = preview.GetBallInfos();
    EXPECT_EQ(balls[2]->posx, c.expected.x);
    EXPECT_EQ(balls[2]->posy, c.expected.y);
    EXPECT_EQ(balls[2]->alive, 1);
}

// Two balls touch at 2r = 4642 apart. From the blocker's own centre the first ring with a free
// point is d = 3300 (its corners lie 4667 away), and the walk meets the top-left corner first.
// Near the rectangle's left edge the left side is clamped to x = -1000 and stays covered; the
// first free point is then the bottom-right corner of ring 3300.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreePositionSearch,
    ::testing::Values(
        SearchCase{"freeStartStays", {0, 0}, {20000, 5000}, -kBox, -kBox, kBox, kBox, true, {20000, 5000}},
        SearchCase{"onTopOfABall", {0, 0}, {0, 0}, -kBox, -kBox, kBox, kBox, true, {-3300, 3300}},
        SearchCase{"clampedAtTheLeftEdge", {0, 0}, {0, 0}, -1000, -kBox, kBox, kBox, true, {3300, -3300}},
        SearchCase{"noFreeSpotKeepsTheStart", {0, 0}, {200, -100}, -500, -500, 500, 500, false, {200, -100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FreePositionSearch, UsesTheTableBedByDefault) {
    auto table = pooltest::BoxTable(20000, 20000, {{0, 0}, {0, 0}});
    table->deskInfo->left = -5000;
    table->deskInfo->right = 5000;
    table->deskInfo->bottom = -5000;
    table->deskInfo->top = 5000;
    PoolPreview preview;
    preview.Initialize(table);
    BallInfo ball = *table->ballInfos[1];
    // Within the bed every point is at most 7071 from the blocker; (-5000, 5000) is the first that
    // clears it (7071 > 4642) on the ring walk.
    EXPECT_TRUE(preview.GetVaildPositionByPoolInfo(ball));
    EXPECT_GE(std::hypot(ball.posx, ball.posy), 2.0 * kRadius);
    EXPECT_LE(std::abs(ball.posx), 5000);
    EXPECT_LE(std::abs(ball.posy), 5000);
}

}  // namespace
}  // namespace banked::core
