#pragma once
// Reading a whole file that must be an ordinary file of modest size: a save, an input script,
// an image. Anything else (a folder, a FIFO that would block the reader for ever, a device
// such as /dev/zero that never ends, a file larger than the caller's limit, a file the process
// may not read) is refused with a reason a person can act on, and nothing is read from it.
#include <cstddef>
#include <string>

namespace banked {

struct FileRead {
    enum class Status {
        Read,     // `text` holds the whole file
        Missing,  // there is no file at that path
        Refused,  // something is there but was not read; `reason` says why
    };
    Status status = Status::Missing;
    std::string text;
    std::string reason;  // "permission denied", "a FIFO, not a regular file", ...

    bool Ok() const { return status == Status::Read; }
};

// The whole file at `path`, at most `maxBytes` long. Symbolic links are followed, and the
// file they end at must be a regular file too.
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes);

// "4 MiB", "512 KiB", "100 bytes": sizes in limits and reasons.
std::string SizeText(std::size_t bytes);

}  // namespace banked
