// Whole shots on the standard table: nothing tunnels, nothing overlaps, and every world plays
// the same calls bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "fixtures/physics/StandardTable.h"
#include "TestWorld.h"

namespace pool::test {
namespace {

// Owns one world: created and filled in the constructor, destroyed with the object. Copying is
// deleted because two copies would hold the same handle and destroy the world twice.
class Table {
  public:
    Table() : h_(InitPhysics_1_0()), g_(SetUpStandardTable(h_, ReadStandardTable(BANKED_RESOURCES_DIR))) {}
    ~Table() { DestroyPhysics(h_); }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    int h() const { return h_; }
    const TableGeometry& g() const { return g_; }

  private:
    // Must stay declared before g_: members initialise in declaration order, and g_ is built by
    // filling the world h_ already names.
    int h_;
    TableGeometry g_;
};

// The next shot of a long session: a new rack when few balls are left, the cue ball back on a
// free spot when it dropped, then a full-power strike in a random direction with random spin.
struct Shooter {
    // The fixed seed makes every Shooter draw the same sequence. The number of draws also depends
    // on the table it reads in Prepare, so two shooters stay in step only while their worlds
    // agree.
    std::mt19937 rng{20261222};

    void Prepare(int h, const TableGeometry& g) {
        int alive = 0;
        for (int i = 0; i < g.balls; ++i) {
            std::int32_t s[13];
            GetBallInfo(h, i, s);
            alive += s[0];
        }
        // The count includes the cue ball. A rerack puts that back too, so there is no spot left
        // to look for.
        if (alive < 5) {
            Rerack(h, g);
            return;
        }
        std::int32_t cue[13];
        GetBallInfo(h, 0, cue);
        if (cue[0]) return;
        // Both ranges keep the centre a full radius inside the cushion noses, so a chosen spot
        // never overlaps a cushion.
        std::uniform_int_distribution<int> x(g.left + g.radius, g.right - g.radius);
        std::uniform_int_distribution<int> y(g.bottom + g.radius, g.top - g.radius);
        for (;;) {
            // Ball index, then position. Braces evaluate left to right, so x is always drawn
            // before y. A negative answer from ChekBall is taken as free; any other answer draws a
            // new pair.
            std::int32_t spot[3] = {0, x(rng), y(rng)};
            if (ChekBall(h, spot) < 0) {
                SetBall(h, 0, spot[1], spot[2], 1, 1);
                return;
            }
        }
    }
    std::array<std::int32_t, 5> Shot() {
        std::uniform_real_distribution<double> angle(0.0, 2.0 * M_PI);
        // Even with both spins at the limit the offset is 46000 * 1.4142, about 65054, which stays
        // inside a circle of 65536.
        std::uniform_int_distribution<int> spin(-46000, 46000);
        double a = angle(rng);
        // The aim is a unit vector scaled by 65536: a quarter turn gives (0, 65536). Force comes
        // first, the two spins last, the order HitBall is given throughout these tests.
        return {65536, static_cast<std::int32_t>(std::lround(std::cos(a) * 65536)),
                static_cast<std::int32_t>(std::lround(std::sin(a) * 65536)), spin(rng), spin(rng)};
    }
};

// Where a live ball may be: on the bed, or in a pocket's throat.
bool OnTable(const TableGeometry& g, int x, int y) {
    // The centre must stay a radius away from each nose line, with one unit of slack.
    if (x >= g.left + g.radius - 1 && x <= g.right - g.radius + 1 && y >= g.bottom + g.radius - 1 &&
        y <= g.top - g.radius + 1) {
        return true;
    }
    // Off the bed only the neighbourhood of a pocket is allowed. A hole of radius 3300 and a ball
    // of radius 2321 would give 3300 + 6963 = 10263 units from the hole's centre.
    for (const auto& hole : g.holes) {
        double d = std::hypot(x - hole[0], y - hole[1]);
        if (d <= hole[2] + 3.0 * g.radius) return true;
    }
    return false;
}

// Checks the state after every tick, not just at rest, so a ball that slips out or into another is
// caught on the first tick that ends that way.
TEST(TableRun, FullPowerShotsNeverTunnelOrOverlap) {
    Table t;
    Shooter shooter;
    int ticks = 0, pocketed = 0;
    for (int shot = 0; shot < 1000; ++shot) {
        shooter.Prepare(t.h(), t.g());
        auto arr = shooter.Shot();
        ASSERT_EQ(HitBall(t.h(), arr.data()), POOL_OK);
        // out[0] is 1 while anything moves and out[1] is the number of contact records. Starting
        // at 1 makes the loop run at least one tick.
        std::int32_t out[2] = {1, 0};
        for (int tick = 0; out[0] == 1; ++tick) {
            ASSERT_LT(tick, 60 * 60) << "shot " << shot << " never came to rest";
            UpdateFrameNew(t.h(), out);
            ++ticks;
            std::vector<std::array<std::int32_t, 13>> s(t.g().balls);
            for (int i = 0; i < t.g().balls; ++i) GetBallInfo(t.h(), i, s[i].data());
            for (int i = 0; i < t.g().balls; ++i) {
                // A dropped ball is drawn to its pocket's target, which may lie off the bed and be
                // shared with other dropped balls, so neither check applies to it.
                if (!s[i][0]) continue;
                ASSERT_TRUE(OnTable(t.g(), s[i][1], s[i][2]))
                    << "shot " << shot << " tick " << tick << " ball " << i << " at " << s[i][1] << ","
                    << s[i][2];
                for (int j = i + 1; j < t.g().balls; ++j) {
                    if (!s[j][0]) continue;
                    // Squares need 64 bits: a gap of 80000 squares to 6400000000, beyond a 32-bit
                    // int. Comparing squares also avoids a rounded root, and balls that exactly
                    // touch still pass.
                    std::int64_t dx = s[i][1] - s[j][1], dy = s[i][2] - s[j][2];
                    std::int64_t reach = s[i][POOL_BALL_RADIUS] + s[j][POOL_BALL_RADIUS];
                    ASSERT_GE(dx * dx + dy * dy, reach * reach)
                        << "shot " << shot << " tick " << tick << " balls " << i << " and " << j
                        << " overlap";
                }
            }
        }
        // Counts the balls that are down after each shot, not new drops: an object ball that stays
        // down is counted again after every shot until the next rerack.
        for (int i = 0; i < t.g().balls; ++i) {
            std::int32_t s[13];
            GetBallInfo(t.h(), i, s);
            if (!s[0]) ++pocketed;
        }
    }
    // The session is a real one: balls did drop and shots did run.
    EXPECT_GT(pocketed, 100);
    EXPECT_GT(ticks, 1000 * 60);
}

struct PocketShot {
    const char* name;
    // The two points only set the direction; the ball is free to run past the second. They must
    // differ, because the aim is divided by their distance.
    int fromx, fromy, tox, toy;
    int force;
    bool drops;
    bool cushion;  // meets a cushion or jaw on the way
};

class StandardPockets : public ::testing::TestWithParam<PocketShot> {};

// The cue ball alone on the table, shot from one point toward another.
TEST_P(StandardPockets, TakeBallsInTheMouthAndTurnAwayBallsOnTheJaws) {
    Table t;
    const PocketShot& p = GetParam();
    // Takes the other balls out of play, so only cushions, jaws and pockets can affect the cue
    // ball.
    for (int i = 1; i < t.g().balls; ++i) SetBall(t.h(), i, 0, 0, 0, 1);
    SetBall(t.h(), 0, p.fromx, p.fromy, 1, 1);
    double dx = p.tox - p.fromx, dy = p.toy - p.fromy, len = std::hypot(dx, dy);
    std::int32_t shot[5] = {p.force, static_cast<std::int32_t>(std::lround(dx / len * 65536)),
                            static_cast<std::int32_t>(std::lround(dy / len * 65536)), 0, 0};
    ASSERT_EQ(HitBall(t.h(), shot), POOL_OK);
    int cushions = 0;
    std::int32_t out[2] = {1, 0};
    // Reaching the cap of 1800 ticks is not a failure in itself: the checks below then judge the
    // ball where it is.
    for (int tick = 0; out[0] == 1 && tick < 60 * 30; ++tick) {
        UpdateFrameNew(t.h(), out);
        // The extra int keeps the buffer non-empty on a tick without records.
        std::vector<std::int32_t> r(static_cast<std::size_t>(out[1]) * POOL_COLLISION_INTS + 1);
        int n = UpdateInfoNew(t.h(), r.data(), out[1]);
        for (int k = 0; k < n; ++k) cushions += r[k * POOL_COLLISION_INTS] == POOL_CONTACT_WALL;
    }
    std::int32_t s[13];
    GetBallInfo(t.h(), 0, s);
    EXPECT_EQ(s[POOL_BALL_ALIVE], p.drops ? 0 : 1) << p.name;
    // Only whether a cushion was met matters, so one bounce and several count the same.
    EXPECT_EQ(cushions > 0, p.cushion) << p.name;
    if (!p.drops) {
        EXPECT_TRUE(OnTable(t.g(), s[POOL_BALL_POSX], s[POOL_BALL_POSY])) << p.name;
    }
}

// The jaw rows aim 2321 units short of the nose line and 1000 past the jaw's corner.
// PastTheSideMouth runs at x = -37800, which is 2406 inside -40206 and so 85 clear of that 2321
// offset; it should touch nothing.
INSTANTIATE_TEST_SUITE_P(
    Shots, StandardPockets,
    ::testing::Values(PocketShot{"CornerDeadCentre", 0, 0, -40206, -80413, 30000, true, false},
                      PocketShot{"CornerAlongTheRail", 20000, -78000, -40206, -78000, 20000, true, false},
                      PocketShot{"SideStraightIn", 20000, 0, -40206, 0, 20000, true, false},
                      PocketShot{"CornerJawPoint", 0, -40000, -32806 + 1000, -80413 + 2321, 50000, false,
                                 true},
                      PocketShot{"SideJawPoint", 0, 30000, -40206 + 2321, 6000 + 1000, 50000, false, true},
                      // Along the rail past the side pocket: the mouth lets it by.
                      PocketShot{"PastTheSideMouth", -37800, 30000, -37800, -40000, 4500, false, false}),
    [](const auto& info) { return info.param.name; });

std::uint64_t Mix(std::uint64_t hash, std::int32_t value) {
    // Unsigned, so the shifts are well defined for negative values; taking bytes lowest first
    // gives the same hash on any byte order.
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        hash ^= (v >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Everything a caller can read after a tick, folded into a hash.
std::uint64_t TickDigest(int h, int balls, const std::int32_t* out, std::uint64_t hash) {
    // The order and content of what is mixed here are part of the golden digest: changing either
    // changes that value even if the physics does not.
    hash = Mix(Mix(hash, out[0]), out[1]);
    std::vector<std::int32_t> records(static_cast<std::size_t>(out[1]) * POOL_COLLISION_INTS + 1);
    int n = UpdateInfoNew(h, records.data(), out[1]);
    for (int i = 0; i < n * POOL_COLLISION_INTS; ++i) hash = Mix(hash, records[i]);
    for (int i = 0; i < balls; ++i) {
        std::int32_t s[13];
        GetBallInfo(h, i, s);
        for (std::int32_t v : s) hash = Mix(hash, v);
        // Slot 0 passes the ball index in; the rotation comes back in slots 1 to 4.
        double q[5] = {static_cast<double>(i), 0, 0, 0, 0};
        GetRotate(h, q);
        // Scaling by 2^30 lets a component of size 1 fit in 32 bits (1073741824) and resolves
        // steps of about one billionth; finer differences can round away.
        for (int k = 1; k < 5; ++k)
            hash = Mix(hash, static_cast<std::int32_t>(std::lround(q[k] * 1073741824.0)));
    }
    return hash;
}

// The worlds advance alternately in one process, so state leaking between them would show up as a
// difference.
TEST(TableRun, TwoWorldsAgreeBitForBitOnEveryTick) {
    Table a, b;
    Shooter shooterA, shooterB;
    for (int shot = 0; shot < 1000; ++shot) {
        shooterA.Prepare(a.h(), a.g());
        shooterB.Prepare(b.h(), b.g());
        auto arrA = shooterA.Shot();
        auto arrB = shooterB.Shot();
        HitBall(a.h(), arrA.data());
        HitBall(b.h(), arrB.data());
        std::int32_t outA[2] = {1, 0}, outB[2] = {1, 0};
        for (int tick = 0; outA[0] == 1; ++tick) {
            UpdateFrameNew(a.h(), outA);
            UpdateFrameNew(b.h(), outB);
            // The hash restarts on every tick, so a failure names the first tick that differs.
            // World A alone ends the loop, which suffices because the digest includes each world's
            // moving flag.
            std::uint64_t da = TickDigest(a.h(), a.g().balls, outA, 14695981039346656037ull);
            std::uint64_t db = TickDigest(b.h(), b.g().balls, outB, 14695981039346656037ull);
            ASSERT_EQ(da, db) << "shot " << shot << " tick " << tick;
        }
        ASSERT_EQ(outB[0], outA[0]);
    }
}

// A caller that reads the whole table after every tick asks once for all balls; what it gets must
// be each ball's own reading to the bit, on every tick of shots that scatter, pot and spin balls.
TEST(TableRun, AllBallReadsGiveEachBallsOwnReadingOnEveryTick) {
    Table t;
    Shooter shooter;
    const int balls = t.g().balls;
    std::vector<std::int32_t> states(static_cast<std::size_t>(balls) * POOL_BALL_INFO_INTS);
    std::vector<double> turns(static_cast<std::size_t>(balls) * 4);
    for (int shot = 0; shot < 40; ++shot) {
        shooter.Prepare(t.h(), t.g());
        auto arr = shooter.Shot();
        HitBall(t.h(), arr.data());
        std::int32_t out[2] = {1, 0};
        for (int tick = 0; out[0] == 1; ++tick) {
            UpdateFrameNew(t.h(), out);
            ASSERT_EQ(GetBallInfoAll(t.h(), balls, states.data()), balls);
            ASSERT_EQ(GetRotateAll(t.h(), balls, turns.data()), balls);
            for (int i = 0; i < balls; ++i) {
                std::int32_t one[POOL_BALL_INFO_INTS];
                double q[5] = {static_cast<double>(i), 0, 0, 0, 0};
                ASSERT_EQ(GetBallInfo(t.h(), i, one), POOL_OK);
                ASSERT_EQ(GetRotate(t.h(), q), POOL_OK);
                // Compares bytes rather than values, so for the doubles below even 0.0 and -0.0
                // count as different.
                ASSERT_EQ(
                    std::memcmp(one, &states[static_cast<std::size_t>(i) * POOL_BALL_INFO_INTS], sizeof one),
                    0)
                    << "shot " << shot << " tick " << tick << " ball " << i;
                ASSERT_EQ(std::memcmp(q + 1, &turns[static_cast<std::size_t>(i) * 4], 4 * sizeof(double)), 0)
                    << "shot " << shot << " tick " << tick << " ball " << i;
            }
        }
    }
}

// A fixed set of shots from the rack. The digest changes only when the physics (or the standard
// table) does: update it deliberately, with the reason in the commit.
TEST(TableRun, GoldenDigestOfFixedShots) {
    Table t;
    struct Shot {
        std::int32_t force, aimx, aimy, spinx, spiny;
    };
    // Aim need not have length 65536: (900, 65536) is about 0.8 degrees off straight up the table,
    // while (46341, 46341) is 45 degrees at almost exactly that length.
    const Shot shots[] = {
        {65536, 0, 65536, 0, 0},         {65536, 900, 65536, 0, 30000},
        {40000, -2000, 65536, 20000, 0}, {65536, 1500, 65536, -30000, -30000},
        {20000, 0, 65536, 0, 50000},     {65536, 46341, 46341, 0, 0},
        {30000, -65536, 1000, 40000, 0}, {65536, 300, -65536, 0, -60000},
    };
    std::uint64_t hash = 14695981039346656037ull;
    int ticks = 0;
    for (const Shot& s : shots) {
        // Each shot starts from the full rack, so where one leaves the balls does not set up the
        // next. The hash, however, runs on through all the shots.
        Rerack(t.h(), t.g());
        std::int32_t arr[5] = {s.force, s.aimx, s.aimy, s.spinx, s.spiny};
        ASSERT_EQ(HitBall(t.h(), arr), POOL_OK);
        std::int32_t out[2] = {1, 0};
        // The cap covers all shots together. A shot that never settles therefore ends in a digest
        // mismatch instead of a hang.
        while (out[0] == 1 && ticks < 100000) {
            UpdateFrameNew(t.h(), out);
            hash = TickDigest(t.h(), t.g().balls, out, hash);
            ++ticks;
        }
    }
    EXPECT_EQ(hash, 0x26ddcc5c5a518ea5ull)
        << std::hex << "digest 0x" << hash << std::dec << " over " << ticks << " ticks";
}

}  // namespace
}  // namespace pool::test
