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
    // For each of the `count` balls asked about, Words() words of out in turn: bit k of word w
    // is set when ball 32 w + k's box overlaps the asked ball's (edges touching count). Balls
    // past the end never overlap. One call answers for every mover of a tick.
    void Overlapping(const std::uint16_t* balls, std::size_t count, std::uint32_t* out) const;
    std::size_t Size() const { return size_; }
    std::size_t Words() const { return (size_ + 31) / 32; }

  private:
#if defined(__x86_64__)
    void OverlappingAvx2(const std::uint16_t* balls, std::size_t count, std::uint32_t* out) const;
#endif
    std::size_t size_ = 0;
    std::vector<std::int32_t> minx_, miny_, maxx_, maxy_;  // padded to whole blocks of 32
};

}  // namespace pool
