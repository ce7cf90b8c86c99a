#pragma once
// Work handed from the connection's I/O threads to the engine's main thread.
//
// Any thread may Enqueue; the engine calls Drain() once per frame on the main thread. A drain
// runs the queued actions in order and stops after a split marker, so what follows a marker
// waits for the next frame (each push of a split route gets a frame of its own). Actions run
// outside the lock: an action may enqueue again without deadlocking, and what it enqueues
// runs in the same drain unless a marker comes first.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace banked::net {

class MainThreadQueue {
  public:
    using Action = std::function<void()>;

    // The process-wide queue the game's connection uses.
    static MainThreadQueue& Shared();

    void Enqueue(Action action);
    void EnqueueSplit();

    // Runs the queued work up to the first split marker; returns how many actions ran.
    std::size_t Drain();

    std::size_t Size() const;
    void Clear();

    // A drain that keeps finding new work gives up after this many actions, so an action that
    // always enqueues itself again cannot hang a frame.
    static constexpr std::size_t kMaxActionsPerDrain = 100000;

  private:
    struct Entry {
        Action action;  // empty: a split marker
    };
    mutable std::mutex mutex_;
    std::deque<Entry> entries_;
};

}  // namespace banked::net
