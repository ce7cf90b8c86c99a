/*
 * Draws uniform and weighted random picks from one generator shared by the whole process.
 */
#include "engine/frame/Formula.h"

namespace banked {

std::mt19937& Formula::Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Formula::SetSeed(std::uint32_t seed) { Random().seed(seed); }

int Formula::Range(int min, int max) {
    // The distribution requires min <= max.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>{min, max}(Random());
}

std::optional<std::size_t> Formula::WeightPick(std::span<const int> weights, std::int64_t r) {
    if (weights.empty()) return std::nullopt;
    std::int64_t t = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        std::int64_t next = t + weights[i];
        // With weights {2, 0, 3}, r = 2 gives slot 0 and r = 3 gives slot 2; a zero weight has an
        // empty range, so it is passed over.
        if (t < r && next >= r) return i;
        t = next;
    }
    return weights.size() - 1;
}

std::optional<std::size_t> Formula::WeightRandom(std::span<const int> weights) {
    std::int64_t sum = 0;
    for (int w : weights) sum += w;
    std::int64_t r = 1;
    if (sum > 1) r = std::uniform_int_distribution<std::int64_t>{1, sum}(Random());
    return WeightPick(weights, r);
}

}  // namespace banked
