#pragma once
// One yes-or-no per ball, kept as bool. A byte array (std::uint8_t) would do the same job, but a
// store through a byte may change any value as far as the compiler knows, so every loop that
// sets a ball's flag would read the balls and the search's arrays again after it.
#include <cstddef>
#include <memory>

namespace pool {

class BallFlags {
  public:
    // Room for n balls; the flags are all false after a change of size.
    void Resize(std::size_t n) {
        if (n == size_) return;
        flags_ = std::make_unique<bool[]>(n);
        size_ = n;
    }
    bool& operator[](std::size_t i) { return flags_[i]; }
    bool operator[](std::size_t i) const { return flags_[i]; }
    const bool* Data() const { return flags_.get(); }

  private:
    std::unique_ptr<bool[]> flags_;
    std::size_t size_ = 0;
};

}  // namespace pool
