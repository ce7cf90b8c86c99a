#pragma once
// Records handed out one at a time as shared pointers, cut from blocks that many records share.
// A preview makes thousands of ball snapshots; taken from a few blocks they cost a few
// allocations, and blocks that nobody holds any more are reused by the next round instead of
// going back to the allocator, so a preview writes into memory the last one left warm.
//
// Every record is still an object of its own with the type's defaults: only its storage is
// shared, and a block is reused only when none of its records is referenced anywhere.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace banked::core {

template <typename T>
class RecordPool {
    static_assert(std::is_trivially_destructible_v<T>, "a reused block never destroys its records");

  public:
    explicit RecordPool(std::size_t recordsPerBlock) : perBlock_(recordsPerBlock > 0 ? recordsPerBlock : 1) {}

    // Starts a round. A block whose records are all released waits for reuse. A block of the last
    // round still held is kept one round more (a caller that assigns a new preview over its old
    // one releases the old one just after the new one is made); after that it is left to its
    // holders. At most as many free blocks are kept as the last round used.
    void Recycle() {
        const std::size_t lastRound = taken_.size();
        for (auto& block : held_) {
            if (block.use_count() == 1) free_.push_back(std::move(block));
        }
        held_.clear();
        for (auto& block : taken_) {
            if (block.use_count() == 1) {
                free_.push_back(std::move(block));
            } else {
                held_.push_back(std::move(block));
            }
        }
        taken_.clear();
        if (free_.size() > lastRound) free_.resize(lastRound);
        used_ = perBlock_;
    }

    // A new record with T's defaults.
    std::shared_ptr<T> Make() {
        if (used_ == perBlock_) NextBlock();
        T& slot = taken_.back()[used_++];
        // Copied from a kept blank rather than assigned T{}: gcc clears a fresh value with a string
        // instruction whose start-up costs more than the whole copy of a small record.
        slot = kBlank;
        return std::shared_ptr<T>(taken_.back(), &slot);
    }

  private:
    void NextBlock() {
        if (!free_.empty()) {
            taken_.push_back(std::move(free_.back()));
            free_.pop_back();
        } else {
            taken_.push_back(std::make_shared_for_overwrite<T[]>(perBlock_));
        }
        used_ = 0;
    }

    static inline const T kBlank{};

    std::size_t perBlock_;
    std::size_t used_ = perBlock_;             // records of the newest taken block handed out
    std::vector<std::shared_ptr<T[]>> taken_;  // blocks handed out from in this round, newest last
    std::vector<std::shared_ptr<T[]>> held_;   // blocks of the last round still held elsewhere
    std::vector<std::shared_ptr<T[]>> free_;   // blocks nobody else holds, ready for reuse
};

}  // namespace banked::core
