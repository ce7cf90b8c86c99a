#include "platform/analytics/EventQueue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/FileAside.h"

namespace banked::platform {
namespace {

constexpr const char* kTag = "Analytics";
constexpr const char* kCursorFile = "/cursor.json";
constexpr const char* kLogPrefix = "events-";
constexpr const char* kLogSuffix = ".jsonl";
// Compact once this much acknowledged text sits at the head of the log and it is at least
// half of the file, which keeps the rewriting cost linear in the events sent.
constexpr uint64_t kCompactBytes = 256 * 1024;
// The cursor is two numbers; the log holds at most the queue's cap of events (a few hundred
// bytes each) plus what was acknowledged since the last compaction.
constexpr size_t kMaxCursorBytes = 64 * 1024;
constexpr size_t kMaxLogBytes = 64 * 1024 * 1024;
// Far beyond any generation this queue reaches (one a compaction), and far from wrapping.
constexpr uint64_t kMaxGeneration = uint64_t{1} << 62;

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

// Whether the name is one of this queue's logs ("events-12.jsonl"), and its generation when
// the number is one the queue could have written.
struct LogName {
    bool matches = false;
    std::optional<uint64_t> generation;
};
LogName ParseLogName(const std::string& name) {
    const std::string prefix = kLogPrefix;
    const std::string suffix = kLogSuffix;
    if (name.size() <= prefix.size() + suffix.size()) return {};
    if (name.compare(0, prefix.size(), prefix) != 0) return {};
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return {};
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) return {};
    uint64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value > kMaxGeneration)
        return {true, std::nullopt};
    return {true, value};
}

// A member that is a whole number of at least 0 (and at most `limit`).
std::optional<uint64_t> Count(const nlohmann::json& object, const char* name, uint64_t limit) {
    auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    uint64_t value = 0;
    if (it->is_number_unsigned()) {
        value = it->get<uint64_t>();
    } else if (it->is_number_integer() && it->get<int64_t>() >= 0) {
        value = static_cast<uint64_t>(it->get<int64_t>());
    } else {
        return std::nullopt;
    }
    if (value > limit) return std::nullopt;
    return value;
}

// Moves a file the queue cannot use out of the way, in one logged line.
void SetAside(const std::string& path, const std::string& problem, const std::string& consequence) {
    std::string error;
    if (auto aside = data::SetFileAside(path, &error)) {
        LogWarning(kTag, path + " " + problem + "; set aside as " + *aside + ", " + consequence);
    } else {
        LogWarning(kTag, path + " " + problem + " and cannot be set aside (" + error + "); " + consequence);
    }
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
    // Never through a link, and never waiting on a FIFO for a reader: the log must be a file.
    int flags =
        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (truncate ? O_TRUNC : 0);
    fd_ = ::open(LogPath(generation_).c_str(), flags, 0644);
    if (fd_ < 0) {
        LogError(kTag, "cannot open the event log " + LogPath(generation_) + ": " + Errno());
        return false;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        LogError(kTag, "cannot open the event log " + LogPath(generation_) + ": not a regular file");
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return true;
}

bool EventQueue::ReadCursor() {
    const std::string path = dir_ + kCursorFile;
    FileRead read = ReadRegularFile(path, kMaxCursorBytes);
    if (read.status == FileRead::Status::Missing) return false;
    const char* resend = "resending the newest log from its start";
    if (!read.Ok()) {
        SetAside(path, "cannot be read (" + read.reason + ")", resend);
        return false;
    }
    auto json = nlohmann::json::parse(read.text, nullptr, false);
    std::optional<uint64_t> generation, offset;
    if (json.is_object()) {
        generation = Count(json, "generation", kMaxGeneration);
        offset = Count(json, "offset", kMaxLogBytes);
    }
    if (!generation || !offset) {
        SetAside(path, "is not a cursor of this queue", resend);
        return false;
    }
    generation_ = *generation;
    headOffset_ = *offset;
    return true;
}

std::vector<uint64_t> EventQueue::LogGenerations() {
    std::vector<uint64_t> generations;
    std::vector<std::string> foreign;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(dir_, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const LogName name = ParseLogName(it->path().filename().string());
        if (name.generation) {
            generations.push_back(*name.generation);
        } else if (name.matches) {
            foreign.push_back(it->path().string());
        }
    }
    if (error) LogWarning(kTag, "cannot list the event queue folder " + dir_ + ": " + error.message());
    for (const std::string& path : foreign) SetAside(path, "is not a log this queue wrote", "ignored");
    return generations;
}

std::string EventQueue::ReadLog() {
    const std::string path = LogPath(generation_);
    FileRead read = ReadRegularFile(path, kMaxLogBytes);
    if (read.Ok()) return std::move(read.text);
    if (read.status == FileRead::Status::Refused) {
        SetAside(path, "cannot be read (" + read.reason + ")", "its events are not sent");
        headOffset_ = 0;
    }
    return {};
}

bool EventQueue::Load() {
    std::lock_guard lock(mutex_);
    // The cursor names the live generation and how much of it is acknowledged. Without a
    // readable cursor the newest log is taken from its start: resending beats losing.
    const bool haveCursor = ReadCursor();
    const std::vector<uint64_t> generations = LogGenerations();
    if (!haveCursor) {
        generation_ = 0;
        headOffset_ = 0;
        for (uint64_t gen : generations) generation_ = std::max(generation_, gen);
    }
    // Logs of other generations are leftovers of a compaction cut short.
    for (uint64_t gen : generations) {
        if (gen != generation_) ::unlink(LogPath(gen).c_str());
    }

    const std::string text = ReadLog();
    if (headOffset_ > text.size()) {
        LogWarning(kTag, "event queue cursor beyond its log; resending the log from its start");
        headOffset_ = 0;
    }
    // A last line without its newline is a write cut off by a crash.
    size_t end = text.rfind('\n');
    size_t goodBytes = (end == std::string::npos) ? 0 : end + 1;
    if (goodBytes < headOffset_) goodBytes = headOffset_;
    bool damaged = goodBytes != text.size();
    size_t pos = headOffset_;
    while (pos < goodBytes) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (!json.is_object() || !json.contains("#uuid") || !json["#uuid"].is_string()) {
            damaged = true;
            continue;
        }
        records_.push_back(Record{json["#uuid"].get<std::string>(), std::move(line)});
    }
    logBytes_ = goodBytes;
    if (damaged) LogWarning(kTag, "event queue log had damaged lines; they were dropped");
    // A log kept under a larger cap (or grown by an older build) keeps only the newest.
    const bool overCap = records_.size() > options_.maxEvents;
    if (overCap) DropFrontLocked(records_.size() - options_.maxEvents);
    if (damaged || overCap) {
        // Rewrite only the sound lines so byte offsets match the records again.
        if (Compact()) return true;
    }
    if (!OpenLog(false)) return false;
    if (!haveCursor && !WriteCursor(generation_, headOffset_)) return false;
    return true;
}

bool EventQueue::WriteCursor(uint64_t generation, uint64_t offset) {
    nlohmann::json cursor = {{"generation", generation}, {"offset", offset}};
    if (!data::WriteFileAtomically(cursor.dump(), dir_ + kCursorFile)) {
        LogError(kTag, "cannot write the event queue cursor");
        return false;
    }
    return true;
}

bool EventQueue::Compact() {
    const uint64_t next = generation_ + 1;
    const std::string nextPath = LogPath(next);
    std::string text;
    for (const auto& record : records_) {
        text += record.line;
        text += '\n';
    }
    // The cursor switch is the commit point: before it the old log and offset stay valid.
    if (!data::WriteFileAtomically(text, nextPath) || !WriteCursor(next, 0)) {
        LogError(kTag, "cannot compact the event queue");
        ::unlink(nextPath.c_str());
        return false;
    }
    const uint64_t old = generation_;
    generation_ = next;
    headOffset_ = 0;
    logBytes_ = text.size();
    unsynced_ = 0;
    droppedInLog_ = 0;
    if (!OpenLog(false)) return false;
    ::unlink(LogPath(old).c_str());
    return true;
}

bool EventQueue::Append(const std::string& id, const std::string& line) {
    if (line.find('\n') != std::string::npos) {
        LogError(kTag, "refused an event with a newline in its text");
        return false;
    }
    std::function<void()> requestSync;
    {
        std::lock_guard lock(mutex_);
        if (fd_ < 0) return false;
        if (records_.size() >= options_.maxEvents) {
            DropFrontLocked(records_.size() - options_.maxEvents + 1);
            // The dropped lines are cut from the file a batch at a time (one rewrite and one
            // cursor write), so the log stays near the cap without a disk write per event.
            if (droppedInLog_ >= DropBatch() && !Compact()) {
                droppedInLog_ = 0;  // logged; tried again a batch later, not on every event
                if (fd_ < 0) return false;
            }
        }
        std::string text;
        text.reserve(line.size() + 1);
        text.append(line).push_back('\n');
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
    size_t dropped = 0;
    for (; dropped < count && !records_.empty(); ++dropped) {
        bytes += records_.front().line.size() + 1;
        records_.pop_front();
    }
    headOffset_ += bytes;
    droppedInLog_ += dropped;
    const size_t before = droppedSinceWarning_;
    droppedSinceWarning_ += dropped;
    if (before == 0 || before / 1000 != droppedSinceWarning_ / 1000) {
        LogWarning(kTag, "event queue full; dropped the oldest events (" +
                             std::to_string(droppedSinceWarning_) + " so far)");
    }
}

size_t EventQueue::DropBatch() const { return std::max<size_t>(1, options_.maxEvents / 10); }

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
