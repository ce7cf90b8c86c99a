/*
 * Claims a folder by holding an exclusive flock on a file inside it for as long as the descriptor
 * stays open. Take opens, locks and then signs the file with the process number, which a refused
 * copy reads back through HolderOf. The lock, not the file's existence, marks the folder as taken,
 * so Release leaves the file behind.
 */
#include "engine/data/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace banked::data {
namespace {

constexpr const char* kTag = "data";

// The holder writes its process number into the lock file, for the second copy's message.
std::string HolderOf(const std::string& lockFile) {
    FileRead read = ReadRegularFile(lockFile, 64);
    if (!read.Ok()) return {};
    std::string pid = read.text;
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    // Empty or non-numeric text gives no holder, and the message then leaves the process out.
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return {};
    return pid;
}

}  // namespace

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets the lock go
    fd_ = -1;
}

DataFolderLock::Claim DataFolderLock::Take(const std::string& folder) {
    // An earlier claim must go first: flock conflicts between separate opens of one file, even
    // within a process.
    Release();
    reason_.clear();
    const std::string file = folder + "/" + kFileName;
    // Never through a link: the lock file is ours, in the folder itself.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        reason_ = "cannot make the lock file " + file + ": " + std::strerror(errno);
        LogWarning(kTag, reason_ + "; this run does not keep other copies of the game off the folder");
        return Claim::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            const std::string holder = HolderOf(file);
            reason_ = "another copy of the game" +
                      (holder.empty() ? std::string() : " (process " + holder + ")") +
                      " is using the data folder " + folder +
                      "; close it first, or give this one a folder of its own with --data-dir";
            return Claim::InUse;
        }
        reason_ = "cannot lock " + file + ": " + std::strerror(error);
        LogWarning(kTag, reason_ + "; this run does not keep other copies of the game off the folder");
        return Claim::Unavailable;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Done only under the lock, so a refused copy cannot wipe the holder's number. Without the
    // truncation, "99" written over "12345" would leave "45" behind it.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        LogWarning(kTag, "cannot note this process in " + file + ": " + std::strerror(errno));
    }
    fd_ = fd;
    return Claim::Held;
}

}  // namespace banked::data
