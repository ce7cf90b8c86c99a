#pragma once
// A set of ball indices as bits, walked in ascending order: the tick visits only the balls in
// it (those it has to look at) without testing a flag for every ball on the table.
#include <array>
#include <cstddef>
#include <cstdint>

#include "../pool_1_0.h"

namespace pool {

class BallSet {
  public:
    // `n` balls (at most POOL_MAX_BALLS), all in the set or none.
    void Assign(std::size_t n, bool all) {
        size_ = n;
        count_ = (n + 63) / 64;
        words_.fill(0);
        for (std::size_t w = 0; w < count_; ++w) words_[w] = all ? ~std::uint64_t{0} : 0;
        if (all && n % 64 != 0) words_[count_ - 1] = (std::uint64_t{1} << (n % 64)) - 1;
    }
    std::size_t Size() const { return size_; }
    bool Test(std::size_t i) const { return (words_[i / 64] >> (i % 64)) & 1u; }
    void Insert(std::size_t i) { words_[i / 64] |= std::uint64_t{1} << (i % 64); }
    void Erase(std::size_t i) { words_[i / 64] &= ~(std::uint64_t{1} << (i % 64)); }

    // Calls fn(i) for every member in ascending order. Each word is read once, as the walk
    // reaches it: fn may take out the member it is given, but a ball it puts in is seen only if
    // its word has not been reached yet.
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        // The count is held in a local: fn's stores could otherwise stand for a change to it.
        const std::size_t count = count_;
        for (std::size_t w = 0; w < count; ++w) {
            for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1) {
                fn(w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits)));
            }
        }
    }

  private:
    std::size_t size_ = 0, count_ = 0;  // balls, and the words that hold them
    std::array<std::uint64_t, (POOL_MAX_BALLS + 63) / 64> words_{};
};

}  // namespace pool
