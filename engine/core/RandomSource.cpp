/*
 * Draws uniform and weighted random values from one shared Mersenne Twister, created and seeded on
 * first use.
 */
#include "engine/core/RandomSource.h"

namespace banked::engine {

std::mt19937& RandomSource::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void RandomSource::SetSeed(std::uint32_t seed) { Generator().seed(seed); }

int RandomSource::Range(int min, int max) {
    // Nothing is drawn here, so the generator's sequence does not move.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>{min, max}(Generator());
}

std::optional<std::size_t> RandomSource::WeightPick(std::span<const int> weights, std::int64_t r) {
    if (weights.empty()) return std::nullopt;
    std::int64_t t = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        std::int64_t next = t + weights[i];
        // With weights {2, 0, 3}, r from 1 to 2 picks slot 0 and 3 to 5 picks slot 2; a zero
        // weight gives an empty range.
        if (t < r && next >= r) return i;
        t = next;
    }
    return weights.size() - 1;
}

std::optional<std::size_t> RandomSource::WeightRandom(std::span<const int> weights) {
    std::int64_t sum = 0;
    for (int w : weights) sum += w;
    std::int64_t r = 1;
    if (sum > 1) r = std::uniform_int_distribution<std::int64_t>{1, sum}(Generator());
    return WeightPick(weights, r);
}

}  // namespace banked::engine
