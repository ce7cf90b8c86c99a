#pragma once
// A list of ball indices that keeps its room from tick to tick. A loop that adds many balls
// writes them through Room() with its own count and then sets Size() once: appending with
// push_back stores the vector's end pointer every time, after which the compiler reads every
// other array the loop uses afresh.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pool {

class BallList {
  public:
    // Room for at least n balls past the start; what is listed is kept.
    std::uint16_t* Room(std::size_t n) {
        if (room_.size() < n) room_.resize(n);
        return room_.data();
    }
    void SetSize(std::size_t n) { size_ = n; }  // at most the room asked for last
    void PushBack(std::uint16_t ball) {
        if (size_ == room_.size()) room_.resize(room_.empty() ? 16 : 2 * room_.size());
        room_[size_++] = ball;
    }
    std::size_t size() const { return size_; }
    const std::uint16_t* data() const { return room_.data(); }
    const std::uint16_t* begin() const { return room_.data(); }
    const std::uint16_t* end() const { return room_.data() + size_; }

  private:
    std::vector<std::uint16_t> room_;
    std::size_t size_ = 0;
};

}  // namespace pool
