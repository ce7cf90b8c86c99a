#pragma once
// The balls' swept boxes of a tick, kept column by column in 32-bit integers so that one query
// tests eight (or four) balls at a time. Every coordinate fits: positions stay within POOL_MAX_COORD (2^29
// in Q8), and a box adds at most a radius and a tick's travel (2^22 each).
#include <array>
#include <cstddef>
#include <cstdint>
#include "../pool_1_0.h"
#include "Contact.h"

namespace pool {

class BallBoxes {
  public:
    // Room for n balls, all off the table.
    void Reset(std::size_t n);
    void Set(std::size_t i, const Box& box);
    void SetOff(std::size_t i);
    Box Get(std::size_t i) const { return {minx_[i], miny_[i], maxx_[i], maxy_[i]}; }
    // One overlapping pair of boxes (edges touching count): `ball` was asked about.
    struct Overlap {
        std::uint16_t ball, other;
    };
    // Writes every overlap of each of the `count` balls asked about with another ball, ball by
    // ball and each one's others ascending, and answers how many it wrote: out needs room for
    // count * (Size() - 1). One call answers for every mover of a tick.
    std::size_t Overlapping(const std::uint16_t* balls, std::size_t count, Overlap* out) const;
    std::size_t Size() const { return size_; }

  private:
#if defined(__x86_64__)
    std::size_t OverlappingAvx2(const std::uint16_t* balls, std::size_t count, Overlap* out) const;
#endif
    // Room for the most balls a world takes, padded to whole blocks of 32: the columns sit at
    // fixed places in the object, so one register reaches all four.
    static constexpr std::size_t kCapacity = (POOL_MAX_BALLS + 31) / 32 * 32;
    std::size_t size_ = 0;
    alignas(32) std::array<std::int32_t, kCapacity> minx_{}, miny_{}, maxx_{}, maxy_{};
};

}  // namespace pool
