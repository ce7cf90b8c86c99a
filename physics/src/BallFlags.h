#pragma once
// One yes-or-no per ball, kept as bool. A byte array (std::uint8_t) would do the same job, but a
// store through a byte may change any value as far as the compiler knows, so every loop that
// sets a ball's flag would read the balls and the search's arrays again after it. Sized for the
// most balls a world takes, at a fixed place in its owner.
#include <array>
#include <cstddef>

#include "../pool_1_0.h"

namespace pool {

class BallFlags {
  public:
    // Room for n balls (at most POOL_MAX_BALLS); the flags are all false after a change of size.
    void Resize(std::size_t n) {
        if (n == size_) return;
        flags_.fill(false);
        size_ = n;
    }
    bool& operator[](std::size_t i) { return flags_[i]; }
    bool operator[](std::size_t i) const { return flags_[i]; }
    const bool* Data() const { return flags_.data(); }

  private:
    std::array<bool, POOL_MAX_BALLS> flags_{};
    std::size_t size_ = 0;
};

}  // namespace pool
