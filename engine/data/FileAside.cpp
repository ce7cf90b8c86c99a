/*
 * Renames a file to a free name beside it, built from the UTC second and, on a clash, a counter.
 */
#include "engine/data/FileAside.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace banked::data {
namespace {

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

bool Taken(const std::string& path) {
    // lstat looks at the link itself, so a dangling link still counts as taken.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::optional<std::string> SetFileAside(const std::string& path, std::string* error) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string aside = base;
    // rename would replace an existing file, so a free name is sought first: base, then base-2 up
    // to base-1000.
    for (int n = 2; Taken(aside) && n <= 1000; ++n) aside = base + "-" + std::to_string(n);
    if (Taken(aside) || std::rename(path.c_str(), aside.c_str()) != 0) {
        if (error) *error = Taken(aside) ? "every name to move it to is taken" : std::strerror(errno);
        return std::nullopt;
    }
    return aside;
}

}  // namespace banked::data
