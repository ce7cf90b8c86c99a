#include "engine/data/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "engine/core/Log.h"

namespace banked::data {
namespace {

constexpr const char* kTag = "save";
constexpr const char* kTempMark = ".tmp-";
// Older builds wrote every file through this one fixed name.
constexpr const char* kLegacyTempSuffix = ".tmp";

std::string ErrnoText(int error) { return std::strerror(error); }

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable: the folder's entry must reach the disk too.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL) {
        LogWarning(kTag, "cannot sync folder " + folder + ": " + ErrnoText(errno));
    }
    ::close(fd);
}

std::string RandomPart() {
    static thread_local std::mt19937 random(std::random_device{}());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string part(8, '0');
    for (char& c : part) c = kHex[random() % 16];
    return part;
}

// Creates a temporary of our own beside `full`: exclusively (an existing entry of that name,
// a link included, makes it pick another name) and never through a link.
int CreateTemporary(const std::string& full, std::string& temp, int& error) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = full + kTempMark + std::to_string(::getpid()) + "-" + RandomPart();
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        error = errno;
        if (error != EEXIST) return -1;
    }
    return -1;
}

// Kill tests stop a change at each of its writes: while BANKED_KILL_AT_RENAME=N is set, the
// process kills itself with SIGKILL just before its Nth rename (counted from the first one
// made with the variable set), with the new text written and flushed but not yet in place.
void KillHereIfATestAsks() {
    static int renames = 0;
    const char* at = std::getenv("BANKED_KILL_AT_RENAME");
    if (at == nullptr || *at == '\0') return;
    if (++renames == std::atoi(at)) ::kill(::getpid(), SIGKILL);
}

// "PlayerData.bin.tmp-4242-1a2b3c4d": our mark, a process number and eight hex digits.
bool IsOurTemporaryName(const std::string& name) {
    const std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string::npos || mark == 0) return false;
    const std::string rest = name.substr(mark + std::strlen(kTempMark));
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0) return false;
    const std::string pid = rest.substr(0, dash), random = rest.substr(dash + 1);
    return pid.find_first_not_of("0123456789") == std::string::npos && random.size() == 8 &&
           random.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A file or a link (never a folder or anything else) may go.
bool IsFileOrLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode));
}

}  // namespace

bool WriteFileAtomically(std::string_view text, const std::string& full) {
    const std::string folder = std::filesystem::path(full).parent_path().string();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    std::string temp;
    int openError = 0;
    int fd = CreateTemporary(full, temp, openError);
    if (fd < 0) {
        LogError(kTag, "cannot save " + full +
                           ": cannot create a temporary file beside it: " + ErrnoText(openError));
        return false;
    }
    std::string failure;
    if (!WriteAll(fd, text)) {
        failure = "write failed: " + ErrnoText(errno);
    } else if (::fsync(fd) != 0) {
        failure = "flush to disk failed: " + ErrnoText(errno);
    }
    if (::close(fd) != 0 && failure.empty()) failure = "close failed: " + ErrnoText(errno);
    if (failure.empty()) KillHereIfATestAsks();
    if (failure.empty() && ::rename(temp.c_str(), full.c_str()) != 0) {
        failure = "cannot replace the old file: " + ErrnoText(errno);
    }
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        LogError(kTag, "cannot save " + full + " (the old file is unchanged): " + failure);
        return false;
    }
    SyncFolder(folder);
    // What an older build's write cut short left under the fixed name (a link planted there
    // included) is of no use now; only the entry goes, never what a link points at.
    const std::string legacy = full + kLegacyTempSuffix;
    if (IsFileOrLink(legacy)) ::unlink(legacy.c_str());
    return true;
}

std::size_t RemoveStaleTemporaries(const std::string& folder) {
    std::size_t removed = 0;
    std::error_code ec;
    // Links to folders are not followed: only what lies in the data folder itself is ours.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsOurTemporaryName(name)) continue;
        const std::string path = it->path().string();
        if (IsFileOrLink(path) && ::unlink(path.c_str()) == 0) ++removed;
    }
    if (removed > 0) {
        LogInfo(kTag, "removed " + std::to_string(removed) +
                          " temporary file(s) an interrupted save left in " + folder);
    }
    return removed;
}

}  // namespace banked::data
