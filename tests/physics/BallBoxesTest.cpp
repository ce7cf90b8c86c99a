// The swept-box overlap test that decides which pairs of balls get a time of impact: whatever
// the number of balls (the standard table's sixteen take a path of their own), it must report
// exactly the overlapping pairs, ball by ball and each one's others ascending.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "BallBoxes.h"

namespace pool {
namespace {

std::vector<BallBoxes::Overlap> BruteForce(const std::vector<Box>& boxes, const std::vector<bool>& off,
                                           const std::vector<std::uint16_t>& asked) {
    std::vector<BallBoxes::Overlap> out;
    for (std::uint16_t ball : asked) {
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            if (j == ball || off[j] || off[ball]) continue;
            if (boxes[ball].Overlaps(boxes[j])) out.push_back({ball, static_cast<std::uint16_t>(j)});
        }
    }
    return out;
}

TEST(BallBoxes, ReportsExactlyTheOverlappingPairsForAnyNumberOfBalls) {
    std::mt19937 rng(16);
    for (std::size_t n : {1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 32u, 33u, 106u}) {
        for (int round = 0; round < 40; ++round) {
            BallBoxes boxes;
            boxes.Reset(n);
            std::vector<Box> all(n);
            std::vector<bool> off(n, false);
            // Crowded enough that many pairs overlap, some only at an edge.
            std::uniform_int_distribution<i64> at(-200000, 200000), size(0, 60000);
            for (std::size_t i = 0; i < n; ++i) {
                const i64 x = at(rng), y = at(rng);
                all[i] = {x, y, x + size(rng), y + size(rng)};
                if (i > 0 && rng() % 8 == 0) all[i].minx = all[i - 1].maxx;  // edges touching count
                off[i] = rng() % 10 == 0;
                if (off[i]) {
                    boxes.SetOff(i);
                } else {
                    boxes.Set(i, all[i]);
                }
            }
            std::vector<std::uint16_t> asked;
            for (std::size_t i = 0; i < n; ++i) {
                if (!off[i] && rng() % 2 == 0) asked.push_back(static_cast<std::uint16_t>(i));
            }
            std::vector<BallBoxes::Overlap> found(asked.size() * n + 1);
            found.resize(boxes.Overlapping(asked.data(), asked.size(), found.data()));
            const auto expected = BruteForce(all, off, asked);
            ASSERT_EQ(found.size(), expected.size()) << n << " balls, round " << round;
            for (std::size_t k = 0; k < found.size(); ++k) {
                ASSERT_EQ(found[k].ball, expected[k].ball) << n << " balls, round " << round;
                ASSERT_EQ(found[k].other, expected[k].other) << n << " balls, round " << round;
            }
        }
    }
}

}  // namespace
}  // namespace pool
