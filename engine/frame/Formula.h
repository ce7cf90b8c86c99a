#pragma once
// Formula: the game's random picks. All draws come from one process-wide generator, seeded
// from the system at start; tests (and replays) may fix the seed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace banked {

class Formula {
  public:
    static std::mt19937& Random();
    static void SetSeed(std::uint32_t seed);

    // An integer drawn uniformly from [min, max]; min when max < min.
    static int Range(int min, int max);

    // An element drawn uniformly, or nothing for an absent or empty list.
    template <typename T>
    static std::optional<T> ListRandom(const std::vector<T>* list) {
        if (list == nullptr || list->empty()) return std::nullopt;
        return (*list)[static_cast<std::size_t>(Range(0, static_cast<int>(list->size()) - 1))];
    }
    template <typename T>
    static std::optional<T> ListRandom(const std::vector<T>& list) {
        return ListRandom(&list);
    }

    // Weighted pick of an index: r is drawn from 1 to the sum of the weights (1 when the sum
    // is not positive) and the first slot whose running range [t + 1, t + weight] holds r
    // wins; when none does (all weights 0) the last slot wins; nothing for no slots.
    static std::optional<std::size_t> WeightRandom(std::span<const int> weights);
    // The same pick with a given draw r, for callers that bring their own randomness.
    static std::optional<std::size_t> WeightPick(std::span<const int> weights, std::int64_t r);
};

}  // namespace banked
