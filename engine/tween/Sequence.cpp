/*
 * Builds a timeline of child tweens and callbacks and drives them from a single playhead. The
 * building calls take a tween away from the manager, give it a start time and keep the items
 * sorted, while end_ tracks the total length that is passed to the base tween. Render then moves
 * each child to its own local time, forwards in list order or backwards in reverse. Children have
 * to be added before they start, because a started tween is refused.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace banked::engine {

Sequence::Sequence() : Tween(0.0f) {}

std::shared_ptr<Sequence> NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    TweenManager::Instance().Add(sequence);
    return sequence;
}

// All refusals come before the first change, so a rejected tween keeps running as it did. An
// accepted one leaves the manager, which would otherwise advance it a second time beside the
// sequence.
bool Sequence::Adopt(const TweenPtr& tween) {
    if (!tween || !tween->IsActive()) {
        LogWarning("Tween", "a sequence was given a missing or killed tween");
        return false;
    }
    if (tween.get() == this || tween->IsNested() || tween->HasStarted()) {
        LogWarning("Tween", "a tween can join one sequence only, before it has started");
        return false;
    }
    if (tween->IsSpeedBased()) {
        // Its duration is only known once it starts, too late for the timeline.
        LogWarning("Tween", "speed-based tweens cannot be placed in a sequence");
        return false;
    }
    tween->nested_ = true;
    tween->playing_ = false;
    if (tween->loops_ < 0) tween->loops_ = 1;  // an endless child would never let the sequence end
    TweenManager::Instance().Remove(tween.get());
    return true;
}

void Sequence::Place(float start, const TweenPtr& tween) {
    items_.push_back(Item{start, tween, nullptr, false});
    Recompute();
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    if (!Adopt(tween)) return *this;
    // Has to be saved before Place moves end_. Appending 2 s and 1 s and then joining 3 s gives
    // the starts 0, 2 and 2 and a length of 5 s.
    lastAppendStart_ = end_;
    Place(end_, tween);
    return *this;
}

// Intervals, inserts and callbacks leave lastAppendStart_ alone, so a join after them still lines
// up with the last appended tween. With no append before it, the tween starts at 0.
Sequence& Sequence::Join(const TweenPtr& tween) {
    if (!Adopt(tween)) return *this;
    Place(lastAppendStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween) {
    if (!Adopt(tween)) return *this;
    Place(std::max(0.0f, atSeconds), tween);
    return *this;
}

Sequence& Sequence::Prepend(const TweenPtr& tween) {
    if (!Adopt(tween)) return *this;
    const float shift = tween->FullDuration();
    for (auto& item : items_) item.start += shift;
    lastAppendStart_ += shift;
    // Going in at the front matters for a zero-length tween: it ties with an old item at 0, and
    // the stable sort keeps it first.
    items_.insert(items_.begin(), Item{0.0f, tween, nullptr, false});
    Recompute();
    return *this;
}

// No item stands for the gap; only end_ grows, and the next Append starts there.
Sequence& Sequence::AppendInterval(float seconds) {
    end_ += std::max(0.0f, seconds);
    SetDuration(end_);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    const float shift = std::max(0.0f, seconds);
    // Equal shifts keep the items sorted, so no Recompute is needed.
    for (auto& item : items_) item.start += shift;
    lastAppendStart_ += shift;
    end_ += shift;
    SetDuration(end_);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    return InsertCallback(end_, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    items_.push_back(Item{std::max(0.0f, atSeconds), nullptr, std::move(callback), false});
    Recompute();
    return *this;
}

void Sequence::Recompute() {
    for (const auto& item : items_) {
        const float length = item.tween ? item.tween->FullDuration() : 0.0f;
        // end_ never shrinks here, which preserves a gap left by AppendInterval after the last
        // item.
        end_ = std::max(end_, item.start + length);
    }
    // Keep the items in time order so a playhead sweep meets them in the right order.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    SetDuration(end_);
}

void Sequence::Render(float position, bool backward) {
    // Holds the sequence alive in case a callback drops the last outside reference to it.
    auto self = shared_from_this();
    // At an unchanged position the direction is ambiguous, so the backward flag decides.
    const bool forward = position >= playhead_ && !(backward && position == playhead_);
    playhead_ = position;
    if (forward) {
        for (size_t i = 0; i < items_.size() && IsActive(); ++i) {
            Item& item = items_[i];
            // The items are sorted by start, so all later ones are still ahead of the playhead.
            if (position < item.start) break;
            if (item.callback) {
                if (!item.fired) {
                    // The flag is set and the function copied before the call, because the
                    // callback may add items and so move the vector's storage under `item`.
                    item.fired = true;
                    auto callback = item.callback;
                    callback();
                }
                continue;
            }
            // Capping at the child's length lands it exactly on its end when a frame steps past
            // it: a 2 s child starting at 1 gets 1.5 at position 2.5 and 2 at position 4.
            const float local = std::min(position - item.start, item.tween->FullDuration());
            if (item.tween->localTime_ != local) item.tween->GotoLocal(local);
        }
        return;
    }
    // Later items are undone first, so where two children drive the same property the earlier one
    // has the last word.
    for (size_t i = items_.size(); i-- > 0 && IsActive();) {
        Item& item = items_[i];
        if (item.callback) {
            // A callback that fired on the way forward fires once more when the playhead returns
            // to its start or before it.
            if (item.fired && position <= item.start) {
                item.fired = false;
                auto callback = item.callback;
                callback();
            }
            continue;
        }
        if (!item.tween->HasStarted() || item.tween->localTime_ <= 0.0f) continue;
        const float local = std::clamp(position - item.start, 0.0f, item.tween->FullDuration());
        if (item.tween->localTime_ != local) item.tween->GotoLocal(local);
    }
}

// Clears the fired flags without calling the callbacks, so they can fire again on the next forward
// pass. Children go back in reverse order, leaving the values of the earliest one in place.
void Sequence::RewindChildren() {
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        item.fired = false;
        if (item.tween && item.tween->HasStarted() && item.tween->localTime_ > 0.0f)
            item.tween->GotoLocal(0.0f);
    }
    playhead_ = 0.0f;
}

void Sequence::OnKilled() {
    for (auto& item : items_) {
        if (item.tween) item.tween->Kill();
    }
}

}  // namespace banked::engine
