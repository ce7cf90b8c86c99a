#pragma once
// The analytics events waiting to be sent, kept on disk so they survive a restart while the
// device is offline. A cursor or log that cannot be used (a FIFO, a device, a wrongly typed
// cursor, a file that is not one of ours) is set aside with one logged line and the queue
// goes on without it. One JSON line per event is appended to a log file; a small cursor file
// records how far the server has acknowledged. Acknowledged lines are dropped by rewriting
// the remainder into the next generation of the log once enough have piled up, so an ack
// costs one small atomic cursor write and never a full rewrite.
//
// Thread-safe: the game appends on the main thread while the sender peeks and acknowledges
// on its own thread.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace banked::platform {

struct QueuedEvent {
    std::string id;    // the event's "#uuid"
    std::string line;  // its JSON text, one line, no newline
};

class EventQueue {
  public:
    struct Options {
        int fsyncEvery = 16;  // appends between two fsyncs; Sync() forces one
        // Beyond this the oldest event is dropped, logged; the log file is trimmed to match
        // once a tenth of the cap has been dropped.
        size_t maxEvents = 20000;
    };

    // Opens (creating if needed) the queue in `dir`, reloading every unacknowledged event.
    // Returns nullptr, logged, when the folder cannot be used.
    static std::unique_ptr<EventQueue> Open(const std::string& dir, Options options);
    struct PassKey {  // only Open constructs
      private:
        PassKey() = default;
        friend class EventQueue;
    };
    EventQueue(PassKey, std::string dir, Options options);
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // Appends one event; `line` is compact JSON holding a "#uuid" member equal to `id`.
    // False (logged) when it could not be written.
    bool Append(const std::string& id, const std::string& line);

    // Up to `count` events from the front, oldest first.
    std::vector<QueuedEvent> Peek(size_t count) const;

    // Removes the acknowledged events from the front. Events that were dropped meanwhile
    // (queue overflow) are skipped; an id that is not at the front stops the removal.
    // Returns how many were removed.
    size_t Acknowledge(const std::vector<std::string>& ids);

    // Forces appended lines to stable storage.
    void Sync();

    // With a requester set, an append that makes a batch due for fsync calls it (after
    // releasing the queue's lock) instead of syncing on the caller's thread, so the game's
    // thread only writes and the sender's thread does the slow part. Set and cleared on the
    // thread that appends.
    void SetSyncRequester(std::function<void()> requester);

    size_t Size() const;
    uint64_t Generation() const;

  private:
    struct Record {
        std::string id;
        std::string line;
    };
    bool Load();
    bool ReadCursor();
    std::vector<uint64_t> LogGenerations();
    std::string ReadLog();
    size_t DropBatch() const;
    bool WriteCursor(uint64_t generation, uint64_t offset);
    bool Compact();
    bool OpenLog(bool truncate);
    void DropFrontLocked(size_t count);
    void SyncLocked();
    std::string LogPath(uint64_t generation) const;

    const std::string dir_;
    const Options options_;
    mutable std::mutex mutex_;
    std::deque<Record> records_;
    int fd_ = -1;
    uint64_t generation_ = 0;
    uint64_t headOffset_ = 0;  // bytes of the log already acknowledged
    uint64_t logBytes_ = 0;    // bytes in the log file
    int unsynced_ = 0;
    size_t droppedSinceWarning_ = 0;
    size_t droppedInLog_ = 0;  // dropped events whose lines are still in the log file
    std::function<void()> syncRequester_;
};

}  // namespace banked::platform
