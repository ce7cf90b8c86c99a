#pragma once
// Formula: the game's random picks, drawn from the engine's one process-wide generator (so
// RandomSource::SetSeed, or Formula::SetSeed, fixes every pick of a run).
#include <cstddef>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/RandomSource.h"

namespace banked {

class Formula : public engine::RandomSource {
  public:
    static std::mt19937& Random() { return Generator(); }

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
};

}  // namespace banked
