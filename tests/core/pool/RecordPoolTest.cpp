// Records cut from shared, reused blocks: a reused record starts from the defaults, and a block
// is never reused while any of its records is held.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include "core/model/BallInfo.h"
#include "core/pool/RecordPool.h"

namespace banked::core {
namespace {

constexpr std::size_t kPerBlock = 4;

std::vector<std::shared_ptr<BallInfo>> Take(RecordPool<BallInfo>& pool, std::size_t count) {
    std::vector<std::shared_ptr<BallInfo>> out;
    for (std::size_t i = 0; i < count; ++i) out.push_back(pool.Make());
    return out;
}

void Scribble(BallInfo& b, int value) {
    b.idx = value;
    b.posx = value;
    b.mass = value;
    b.quaw = value;
    b.lockRotationw = true;
    b.lineVely = value;
}

TEST(RecordPool, AReusedRecordStartsFromTheDefaults) {
    RecordPool<BallInfo> pool(kPerBlock);
    std::set<const BallInfo*> first;
    {
        auto records = Take(pool, 2 * kPerBlock);
        for (auto& r : records) {
            Scribble(*r, 7);
            first.insert(r.get());
        }
    }
    pool.Recycle();
    for (const auto& r : Take(pool, 2 * kPerBlock)) {
        EXPECT_TRUE(first.count(r.get())) << "released blocks are reused";
        EXPECT_EQ(*r, BallInfo{});
    }
}

TEST(RecordPool, RecordsReleasedJustAfterTheNextRoundAreReusedTheRoundAfter) {
    RecordPool<BallInfo> pool(kPerBlock);
    // A holder that replaces its old records only once the new ones are made.
    auto old = Take(pool, 2 * kPerBlock);
    std::set<const BallInfo*> first;
    for (auto& r : old) first.insert(r.get());
    pool.Recycle();
    auto next = Take(pool, 2 * kPerBlock);
    for (auto& r : next) EXPECT_FALSE(first.count(r.get())) << "still held while the next round is made";
    old = std::move(next);
    pool.Recycle();
    for (const auto& r : Take(pool, 2 * kPerBlock)) {
        EXPECT_TRUE(first.count(r.get()));
        EXPECT_EQ(*r, BallInfo{});
    }
}

TEST(RecordPool, RecordsAreSeparateObjects) {
    RecordPool<BallInfo> pool(kPerBlock);
    auto records = Take(pool, 3 * kPerBlock);
    std::set<const BallInfo*> seen;
    for (auto& r : records) EXPECT_TRUE(seen.insert(r.get()).second);
    Scribble(*records[1], 3);
    EXPECT_EQ(*records[0], BallInfo{});
    EXPECT_EQ(*records[2], BallInfo{});
}

struct HeldCase {
    const char* name;
    std::size_t held;  // which record of the first round is kept
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class RecordPoolHeld : public ::testing::TestWithParam<HeldCase> {};

TEST_P(RecordPoolHeld, ABlockWithAHeldRecordIsNeverReused) {
    RecordPool<BallInfo> pool(kPerBlock);
    std::shared_ptr<BallInfo> kept;
    {
        auto records = Take(pool, 2 * kPerBlock);
        kept = records[GetParam().held];
        Scribble(*kept, 42);
    }
    BallInfo expected;
    Scribble(expected, 42);
    // Several rounds, each taking more than the first and writing every record it gets: had the
    // kept record's block been handed out again, the kept record would have been overwritten.
    for (int round = 0; round < 3; ++round) {
        pool.Recycle();
        for (auto& r : Take(pool, 3 * kPerBlock)) {
            EXPECT_NE(r, kept);
            Scribble(*r, round);
        }
        EXPECT_EQ(*kept, expected) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordPoolHeld,
                         ::testing::Values(HeldCase{"firstOfFirstBlock", 0}, HeldCase{"lastOfFirstBlock", 3},
                                           HeldCase{"inTheLastBlock", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::core
