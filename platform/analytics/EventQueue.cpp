/*
 * Keeps a deque of unacknowledged records in step with an append-only log file and a small cursor
 * file. Appending writes to the end of the log and the back of the deque; acknowledging or
 * overflowing pops the front and advances headOffset_ by the bytes popped. When enough of the log
 * is spent, the remaining records are rewritten to a log with the next generation number and the
 * cursor is switched to it. Loading reverses this: cursor first, then the log from the stored
 * offset. One mutex guards all of this state, and the private helpers expect it to be held
 * already.
 */
#include "platform/analytics/EventQueue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace banked::platform {
namespace {

constexpr const char* kTag = "Analytics";
constexpr const char* kCursorFile = "/cursor.json";
// The generation number stands between these two, so generation 3 lives in events-3.jsonl.
constexpr const char* kLogPrefix = "events-";
constexpr const char* kLogSuffix = ".jsonl";
// Compact once this much acknowledged text sits at the head of the log and it is at least
// half of the file, which keeps the rewriting cost linear in the events sent.
constexpr uint64_t kCompactBytes = 256 * 1024;

std::string Errno() { return std::strerror(errno); }

// A write may take only part of the data or be interrupted by a signal, so it goes on from where
// it stopped until nothing is left.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Syncing the folder makes a rename inside it durable, not just the file's contents. Failure is
// ignored, as the rename has already taken effect for running processes.
void SyncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes `text` to `path` through a temporary file and a rename, so a crash leaves either
// the old or the new text.
bool WriteFileAtomic(const std::string& dir, const std::string& path, const std::string& text) {
    // Kept next to the target, since a rename is atomic only within one file system.
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The contents must be on disk before the rename; otherwise a crash could leave the final name
    // pointing at missing or partial text.
    bool ok = WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    // The close stands on the left so that it runs even when writing has failed; the descriptor
    // would leak otherwise.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncDir(dir);
    return true;
}

std::optional<uint64_t> GenerationOfLogName(const std::string& name) {
    const std::string prefix = kLogPrefix;
    const std::string suffix = kLogSuffix;
    // The name must be longer than prefix and suffix together, which leaves room for at least one
    // digit: events-12.jsonl gives 12, events-.jsonl gives nothing.
    if (name.size() <= prefix.size() + suffix.size()) return std::nullopt;
    if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return std::nullopt;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoull(digits);
}

}  // namespace

EventQueue::EventQueue(PassKey, std::string dir, Options options) : dir_(std::move(dir)), options_(options) {}

// Lines still waiting for an fsync are forced out before the descriptor is closed.
EventQueue::~EventQueue() {
    std::lock_guard lock(mutex_);
    if (fd_ >= 0) {
        SyncLocked();
        ::close(fd_);
    }
}

std::unique_ptr<EventQueue> EventQueue::Open(const std::string& dir, Options options) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        LogError(kTag, "cannot create the event queue folder " + dir + ": " + error.message());
        return nullptr;
    }
    auto queue = std::make_unique<EventQueue>(PassKey{}, dir, options);
    if (!queue->Load()) return nullptr;
    return queue;
}

std::string EventQueue::LogPath(uint64_t generation) const {
    return dir_ + "/" + kLogPrefix + std::to_string(generation) + kLogSuffix;
}

bool EventQueue::OpenLog(bool truncate) {
    if (fd_ >= 0) ::close(fd_);
    // With O_APPEND each write lands at the file's current end, which stays right after Append has
    // cut off a partial line.
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (truncate ? O_TRUNC : 0);
    // On failure fd_ is left negative, which makes later appends return false and syncs do
    // nothing.
    fd_ = ::open(LogPath(generation_).c_str(), flags, 0644);
    if (fd_ < 0) {
        LogError(kTag, "cannot open the event log " + LogPath(generation_) + ": " + Errno());
        return false;
    }
    return true;
}

bool EventQueue::Load() {
    std::lock_guard lock(mutex_);
    // The cursor names the live generation and how much of it is acknowledged. Without a
    // readable cursor the newest log is taken from its start: resending beats losing.
    bool haveCursor = false;
    {
        std::ifstream in(dir_ + kCursorFile);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            auto json = nlohmann::json::parse(text.str(), nullptr, false);
            // A missing member reads as -1 and fails the test, so a cursor lacking either number
            // is treated as unreadable.
            if (json.is_object() && json.value("generation", -1LL) >= 0 && json.value("offset", -1LL) >= 0) {
                generation_ = json["generation"].get<uint64_t>();
                headOffset_ = json["offset"].get<uint64_t>();
                haveCursor = true;
            } else {
                LogWarning(kTag, "event queue cursor unreadable; resending the newest log from its start");
            }
        }
    }
    std::vector<uint64_t> generations;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        if (auto gen = GenerationOfLogName(entry.path().filename().string())) generations.push_back(*gen);
    }
    if (!haveCursor) {
        generation_ = 0;
        headOffset_ = 0;
        for (uint64_t gen : generations) generation_ = std::max(generation_, gen);
    }
    // Logs of other generations are leftovers of a compaction cut short.
    for (uint64_t gen : generations) {
        // If moving from 3 to 4 stopped before the cursor switch, the cursor still says 3 and log
        // 4 is removed; if it stopped after, log 3 is removed. Either way the surviving log holds
        // every unacknowledged record.
        if (gen != generation_) ::unlink(LogPath(gen).c_str());
    }

    std::string text;
    {
        std::ifstream in(LogPath(generation_), std::ios::binary);
        if (in) {
            std::stringstream buffer;
            buffer << in.rdbuf();
            text = buffer.str();
        }
    }
    if (headOffset_ > text.size()) {
        LogWarning(kTag, "event queue cursor beyond its log; resending the log from its start");
        headOffset_ = 0;
    }
    // A last line without its newline is a write cut off by a crash.
    size_t end = text.rfind('\n');
    // For the text "a\nb\nc" the last newline is at 3, so 4 of the 5 bytes are good and the
    // unfinished "c" marks the log as damaged.
    size_t goodBytes = (end == std::string::npos) ? 0 : end + 1;
    // When the last newline lies before the head, there is no complete line left to read and the
    // loop below does not run.
    if (goodBytes < headOffset_) goodBytes = headOffset_;
    bool damaged = goodBytes != text.size();
    size_t pos = headOffset_;
    while (pos < goodBytes) {
        // Always finds a newline, because when the loop runs goodBytes ends just past one.
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (!json.is_object() || !json.contains("#uuid") || !json["#uuid"].is_string()) {
            // A skipped line still takes up bytes in the file, while Acknowledge advances the
            // offset by record sizes alone. The rewrite below brings the two back together.
            damaged = true;
            continue;
        }
        records_.push_back(Record{json["#uuid"].get<std::string>(), std::move(line)});
    }
    logBytes_ = goodBytes;
    if (damaged) {
        // Rewrite only the sound lines so byte offsets match the records again.
        LogWarning(kTag, "event queue log had damaged lines; they were dropped");
        // Success means that the new log is open and its cursor written, so loading is complete.
        // Otherwise it carries on with the log of the current generation.
        if (Compact()) return true;
    }
    if (!OpenLog(false)) return false;
    // Stores the chosen generation, so the next start does not have to guess from the file names.
    if (!haveCursor && !WriteCursor(generation_, headOffset_)) return false;
    return true;
}

bool EventQueue::WriteCursor(uint64_t generation, uint64_t offset) {
    nlohmann::json cursor = {{"generation", generation}, {"offset", offset}};
    if (!WriteFileAtomic(dir_, dir_ + kCursorFile, cursor.dump())) {
        LogError(kTag, "cannot write the event queue cursor: " + Errno());
        return false;
    }
    return true;
}

// Writes and syncs the new log, switches the cursor, and only then changes the members and removes
// the old log. A failure before the switch leaves the members untouched, so the queue goes on with
// the old log.
bool EventQueue::Compact() {
    const uint64_t next = generation_ + 1;
    const std::string nextPath = LogPath(next);
    std::string text;
    for (const auto& record : records_) {
        text += record.line;
        text += '\n';
    }
    // Truncation clears whatever an earlier failed attempt left under the same number.
    int fd = ::open(nextPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    // The cursor switch is the commit point: before it the old log and offset stay valid.
    if (!ok || !WriteCursor(next, 0)) {
        LogError(kTag, "cannot compact the event queue: " + Errno());
        ::unlink(nextPath.c_str());
        return false;
    }
    const uint64_t old = generation_;
    generation_ = next;
    headOffset_ = 0;
    logBytes_ = text.size();
    // The new file was fsynced in full above, so nothing in it is waiting.
    unsynced_ = 0;
    // Closes the old log's descriptor as well. If the new log cannot be opened, the old one stays
    // on disk until a later load removes it as a leftover.
    if (!OpenLog(false)) return false;
    ::unlink(LogPath(old).c_str());
    return true;
}

bool EventQueue::Append(const std::string& id, const std::string& line) {
    // Load splits the log at newlines, so one inside a record would turn it into two broken lines.
    if (line.find('\n') != std::string::npos) {
        LogError(kTag, "refused an event with a newline in its text");
        return false;
    }
    std::function<void()> requestSync;
    {
        std::lock_guard lock(mutex_);
        if (fd_ < 0) return false;
        // Makes room for the new record. Usually one goes, but if 130 were reloaded under a limit
        // of 100, 31 are dropped and the append brings the count to 100.
        if (records_.size() >= options_.maxEvents) DropFrontLocked(records_.size() - options_.maxEvents + 1);
        std::string text;
        text.reserve(line.size() + 1);
        text.append(line).push_back('\n');
        // logBytes_ advances only after a complete write, so on failure it still marks the end of
        // the last whole line, which is where the file is cut.
        if (!WriteAll(fd_, text.data(), text.size())) {
            LogError(kTag, "cannot append to the event queue: " + Errno());
            // A partial line would be dropped on the next load; cut it so later lines start clean.
            if (::ftruncate(fd_, static_cast<off_t>(logBytes_)) != 0) {
                LogError(kTag, "cannot cut a partial line from the event queue: " + Errno());
            }
            return false;
        }
        logBytes_ += text.size();
        records_.push_back(Record{id, line});
        // With fsyncEvery at 16 and no requester, the 16th append syncs here and resets the count.
        // With one, the request goes out at 16 and again at 32, 48 and so on for as long as no
        // sync has reset the count.
        if (++unsynced_ >= options_.fsyncEvery) {
            if (!syncRequester_) {
                SyncLocked();
            } else if (unsynced_ % options_.fsyncEvery == 0) {
                requestSync = syncRequester_;  // once per batch until the sync happens
            }
        }
    }
    // Outside the lock: the requester takes the sender's lock, which reads the queue.
    if (requestSync) requestSync();
    return true;
}

void EventQueue::SetSyncRequester(std::function<void()> requester) {
    std::lock_guard lock(mutex_);
    syncRequester_ = std::move(requester);
}

void EventQueue::DropFrontLocked(size_t count) {
    uint64_t bytes = 0;
    for (size_t i = 0; i < count && !records_.empty(); ++i) {
        // The extra byte is the newline, which the log holds but the record does not.
        bytes += records_.front().line.size() + 1;
        records_.pop_front();
    }
    headOffset_ += bytes;
    droppedSinceWarning_ += count;
    // The counter is not reset, so this logs the first drop and then whenever the total is a
    // multiple of 1000, instead of once per append while the queue stays full.
    if (droppedSinceWarning_ == count || droppedSinceWarning_ % 1000 == 0) {
        LogWarning(kTag, "event queue full; dropped the oldest events (" +
                             std::to_string(droppedSinceWarning_) + " so far)");
    }
    // Saved at once, so dropped events do not come back after a restart.
    WriteCursor(generation_, headOffset_);
}

// Returns copies, so the sender can use them during a long request without the lock while appends
// and drops go on.
std::vector<QueuedEvent> EventQueue::Peek(size_t count) const {
    std::lock_guard lock(mutex_);
    std::vector<QueuedEvent> out;
    for (size_t i = 0; i < count && i < records_.size(); ++i) {
        out.push_back(QueuedEvent{records_[i].id, records_[i].line});
    }
    return out;
}

size_t EventQueue::Acknowledge(const std::vector<std::string>& ids) {
    std::unordered_set<std::string> acked(ids.begin(), ids.end());
    std::lock_guard lock(mutex_);
    size_t removed = 0;
    uint64_t bytes = 0;
    // If a, b and c were sent and a was dropped meanwhile, the front is b; b and c are removed and
    // the loop stops at d. Removing only from the front lets a single offset describe what is
    // done.
    while (!records_.empty() && acked.count(records_.front().id) != 0) {
        bytes += records_.front().line.size() + 1;
        records_.pop_front();
        ++removed;
    }
    if (removed == 0) return 0;
    headOffset_ += bytes;
    // With 300 KiB acknowledged, a 500 KiB log is compacted because 600 is at least 500, but a 700
    // KiB log only gets a new cursor.
    const bool mostlyAcked = headOffset_ >= kCompactBytes && headOffset_ * 2 >= logBytes_;
    // An empty queue is compacted whatever its size, as there is nothing to copy and the log
    // starts again at zero bytes.
    if (records_.empty() || mostlyAcked) {
        SyncLocked();
        if (Compact()) return removed;
    }
    // Also reached when compaction fails, so the progress is still recorded. A crash before this
    // write means the events are sent again, not lost.
    WriteCursor(generation_, headOffset_);
    return removed;
}

void EventQueue::Sync() {
    // The fsync runs on a duplicate of the descriptor with the lock released, so appends on
    // the game's thread never wait for the disk. Lines appended meanwhile count for the next.
    int fd = -1;
    {
        std::lock_guard lock(mutex_);
        if (fd_ < 0 || unsynced_ == 0) return;
        // The duplicate stays valid if an acknowledgement compacts the queue and closes fd_ while
        // the fsync is running.
        fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) {
            // Without a duplicate the sync is done under the lock, so appends wait for the disk
            // this once.
            SyncLocked();
            return;
        }
        unsynced_ = 0;
    }
    if (::fdatasync(fd) != 0) LogWarning(kTag, "fsync of the event queue failed: " + Errno());
    ::close(fd);
}

void EventQueue::SyncLocked() {
    if (fd_ >= 0 && unsynced_ > 0) {
        if (::fdatasync(fd_) != 0) LogWarning(kTag, "fsync of the event queue failed: " + Errno());
        unsynced_ = 0;
    }
}

// The sender calls this while holding its own mutex, so nothing in this class may call into the
// sender with mutex_ held; the two threads could deadlock.
size_t EventQueue::Size() const {
    std::lock_guard lock(mutex_);
    return records_.size();
}

uint64_t EventQueue::Generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

}  // namespace banked::platform
