#include "engine/core/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace banked {

std::string DefaultLogFolder() {
    std::filesystem::path base;
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        base = state;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        base = std::filesystem::path(home) / ".local" / "state";
    } else {
        return {};
    }
    return (base / kAppOrganization / kAppName).string();
}

RotatingLogFile::RotatingLogFile(std::string path, std::uintmax_t maxBytes, int keptFiles)
    : path_(std::move(path)),
      maxBytes_(std::max<std::uintmax_t>(maxBytes, 1)),
      keptFiles_(std::max(keptFiles, 1)) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    Open();
}

RotatingLogFile::~RotatingLogFile() {
    if (file_) std::fclose(file_);
}

void RotatingLogFile::Open() {
    // Never through a link, never onto something that is not a plain file: the log folder is
    // the player's, but a planted link must not make the game append to another file.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error_ = "not a regular file";
        return;
    }
    file_ = ::fdopen(fd, "a");
    if (!file_) {
        error_ = std::strerror(errno);
        ::close(fd);
        return;
    }
    size_ = static_cast<std::uintmax_t>(info.st_size);
}

void RotatingLogFile::Rotate() {
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    // FILE.(n-1) is dropped, each older one moves up by one, the file becomes FILE.1.
    std::filesystem::remove(path_ + "." + std::to_string(keptFiles_ - 1), ec);
    for (int i = keptFiles_ - 2; i >= 1; --i)
        std::filesystem::rename(path_ + "." + std::to_string(i), path_ + "." + std::to_string(i + 1), ec);
    if (keptFiles_ > 1)
        std::filesystem::rename(path_, path_ + ".1", ec);
    else
        std::filesystem::remove(path_, ec);
    Open();
}

void RotatingLogFile::WriteLine(std::string_view line) {
    if (!file_) return;
    const std::uintmax_t bytes = line.size() + 1;
    if (size_ > 0 && size_ + bytes > maxBytes_) {
        Rotate();
        if (!file_) return;
    }
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);  // a crash keeps every line written before it
    size_ += bytes;
}

}  // namespace banked
