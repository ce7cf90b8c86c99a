#pragma once
// The balls' swept boxes of a tick, kept column by column in 32-bit integers so that one query
// tests eight (or four) balls at a time. Every coordinate fits: positions stay within POOL_MAX_COORD (2^29
// in Q8), and a box adds at most a radius and a tick's travel (2^22 each).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Contact.h"

namespace pool {

class BallBoxes {
  public:
    // Room for n balls, all off the table.
    void Reset(std::size_t n);
    void Set(std::size_t i, const Box& box);
    void SetOff(std::size_t i);
    // Bit k of the answer is set when ball first + k's box overlaps that of `ball` (edges
    // touching count), for the 32 balls from `first` on; balls past the end never overlap.
    std::uint32_t Overlapping(std::size_t first, std::size_t ball) const;
    std::size_t Size() const { return size_; }

  private:
#if defined(__x86_64__)
    std::uint32_t OverlappingAvx2(std::size_t first, std::size_t count, std::size_t ball) const;
#endif
    std::size_t size_ = 0;
    std::vector<std::int32_t> minx_, miny_, maxx_, maxy_;  // padded to whole blocks of 32
};

}  // namespace pool
