/*
 * Passes actions from other threads to the draining thread through one locked deque. Drain swaps
 * the whole deque out under the lock, then runs that batch unlocked, and repeats until the queue
 * is empty, a marker appears or the cap is reached.
 */
#include "net/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace banked::net {

MainThreadQueue& MainThreadQueue::Shared() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Enqueue(Action action) {
    // An empty action is how a split marker is stored, so one passed in here must not get through.
    if (!action) return;
    std::lock_guard lock(mutex_);
    entries_.push_back(Entry{std::move(action)});
}

void MainThreadQueue::EnqueueSplit() {
    std::lock_guard lock(mutex_);
    entries_.push_back(Entry{});
}

std::size_t MainThreadQueue::Drain() {
    std::size_t ran = 0;
    while (ran < kMaxActionsPerDrain) {
        std::deque<Entry> batch;
        {
            std::lock_guard lock(mutex_);
            if (entries_.empty()) return ran;
            batch.swap(entries_);
        }
        while (!batch.empty()) {
            Entry entry = std::move(batch.front());
            batch.pop_front();
            if (!entry.action) {
                // The rest of the batch goes back in front of whatever arrived meanwhile.
                std::lock_guard lock(mutex_);
                // Keeps the order: with A, marker, B queued and A enqueuing C, this drain returns
                // 1 and leaves B, C.
                entries_.insert(entries_.begin(), std::make_move_iterator(batch.begin()),
                                std::make_move_iterator(batch.end()));
                return ran;
            }
            // Counted before the call, so an action that throws counts too, and the ones after it
            // still run.
            ++ran;
            try {
                entry.action();
            } catch (const std::exception& e) {
                LogError("Net", std::string("main-thread action threw: ") + e.what());
            } catch (...) {
                LogError("Net", "main-thread action threw");
            }
        }
    }
    LogWarning("Net",
               "main-thread queue still busy after " + std::to_string(ran) + " actions; rest waits a frame");
    return ran;
}

std::size_t MainThreadQueue::Size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace banked::net
