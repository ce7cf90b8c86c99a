/*
 * Counts nested scopes and remembers whether a save was asked for, so that only the outermost
 * scope's end runs its callback.
 */
#include "engine/data/SaveBatch.h"

#include <utility>

namespace banked::data {

bool SaveBatch::Defers() {
    if (depth_ == 0) return false;
    pending_ = true;
    return true;
}

SaveBatch::Scope::Scope(SaveBatch& batch, std::function<bool()> save)
    : batch_(batch), save_(std::move(save)) {
    ++batch_.depth_;
}

SaveBatch::Scope::~Scope() {
    if (--batch_.depth_ > 0) return;  // an inner batch: the outer one saves
    // The request is cleared first, so it cannot carry over into the next batch.
    if (std::exchange(batch_.pending_, false) && save_) save_();
}

}  // namespace banked::data
