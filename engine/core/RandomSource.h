#pragma once
// RandomSource: the process-wide random generator and the picks built on it. Seeded from the
// system at start; tests (and replays) may fix the seed. Every draw of the program, the state
// machine's weighted picks included, comes from this one generator, so one seed repeats a run.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>

namespace banked::engine {

class RandomSource {
  public:
    static std::mt19937& Generator();
    static void SetSeed(std::uint32_t seed);

    // An integer drawn uniformly from [min, max]; min when max < min.
    static int Range(int min, int max);

    // Weighted pick of an index: r is drawn from 1 to the sum of the weights (1 when the sum
    // is not positive) and the first slot whose running range [t + 1, t + weight] holds r
    // wins; when none does (all weights 0) the last slot wins; nothing for no slots.
    static std::optional<std::size_t> WeightRandom(std::span<const int> weights);
    // The same pick with a given draw r, for callers that bring their own randomness.
    static std::optional<std::size_t> WeightPick(std::span<const int> weights, std::int64_t r);
};

}  // namespace banked::engine
