/*
 * Loads a file in two steps: the path is checked for kind and size, then opened and checked again
 * through the descriptor, because what the path names can change in between. A failed step returns
 * its own FileRead, so text gathered before a read error is dropped. On success the FileRead made
 * by the path check is the one the read loop fills.
 */
#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace banked {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

FileRead Refused(std::string reason) {
    FileRead read;
    read.status = FileRead::Status::Refused;
    read.reason = std::move(reason);
    return read;
}

// The first letter is lowered so the text can follow other words, as in "read failed: ...";
// tolower takes an unsigned char value, as other negative values are undefined for it.
std::string ErrnoText(int error) {
    std::string text = std::strerror(error);
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// Checks what is at the path before opening it: opening some devices already does something.
FileRead CheckKind(const std::string& path, std::size_t maxBytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A default FileRead has status Missing; a link whose target is gone ends here too, since
        // stat follows links.
        if (errno == ENOENT) return FileRead{};
        return Refused(ErrnoText(errno));
    }
    if (!S_ISREG(info.st_mode)) return Refused(KindOf(info.st_mode) + ", not a regular file");
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        return Refused(SizeText(static_cast<std::size_t>(info.st_size)) + ", larger than the limit of " +
                       SizeText(maxBytes));
    }
    FileRead ok;
    ok.status = FileRead::Status::Read;
    return ok;
}

}  // namespace

// A larger unit is used only when it divides exactly, so nothing is rounded: 2048 gives "2 KiB"
// but 1536 stays "1536 bytes".
std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024, kMiB = kKiB * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    FileRead read = CheckKind(path, maxBytes);
    if (!read.Ok()) return read;
    // Non-blocking, so a FIFO swapped in since the check cannot hold the open; no controlling
    // terminal from a device either. The descriptor is checked again below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return FileRead{};
        return Refused(ErrnoText(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        ::close(fd);
        return Refused(S_ISREG(info.st_mode) ? ErrnoText(error)
                                             : KindOf(info.st_mode) + ", not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close may overwrite errno, so it is kept first.
            const int error = errno;
            ::close(fd);
            return Refused("read failed: " + ErrnoText(error));
        }
        if (n == 0) break;
        // The file may have grown since its size was taken. With a limit of 100 and 60 bytes held,
        // a chunk of 50 is refused, while one of 40 just fits.
        if (read.text.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return Refused("grew past the limit of " + SizeText(maxBytes) + " while being read");
        }
        read.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return read;
}

}  // namespace banked
