/*
 * Picks the data folder on first request and caches it until a setter clears the choice. DataPath,
 * on an empty cache, runs Resolve, trims the result, creates the folder and stores the text. The
 * override, the finder and the cache are function-local statics guarded by one mutex; the public
 * functions take it, so the helpers expect it to be held already.
 */
#include "engine/data/DataPath.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace banked::data {
namespace {

std::mutex& PathMutex() {
    static std::mutex mutex;
    return mutex;
}
std::optional<std::string>& Override() {
    static std::optional<std::string> path;
    return path;
}
std::optional<std::string>& Resolved() {
    static std::optional<std::string> path;
    return path;
}

std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

PlatformFolderFinder& Finder() {
    static PlatformFolderFinder finder;
    return finder;
}

std::string PlatformFolder() {
    std::string error = "no platform backend in this program";
    if (Finder()) {
        // The finder runs with the path mutex held, so it must not call DataPath or either setter:
        // std::mutex is not recursive.
        if (std::optional<std::string> path = Finder()(error)) return *path;
    }
    // Without a home folder there is no per-user place; keep saves beside the working folder
    // rather than losing them.
    std::error_code ec;
    // If the working folder cannot be read, current_path gives an empty path and the fallback
    // becomes the relative "banked-data".
    std::string fallback = (std::filesystem::current_path(ec) / "banked-data").string();
    LogWarning("data", "no per-user data folder (" + error + "); saves go to " + fallback);
    return fallback;
}

std::string Resolve() {
    if (Override()) return *Override();
    const char* env = std::getenv("BANKED_DATA_DIR");
    if (env != nullptr && *env != '\0') return env;
    return PlatformFolder();
}

}  // namespace

std::string DataPath() {
    std::lock_guard lock(PathMutex());
    if (!Resolved()) {
        std::string path = WithoutTrailingSeparator(Resolve());
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec) LogError("data", "cannot create the data folder " + path + ": " + ec.message());
        LogInfo("data", "data folder: " + path);
        // Stored even when creation failed, so the folder is not tried again until a setter resets
        // the cache.
        Resolved() = path;
    }
    return *Resolved();
}

void SetPlatformFolderFinder(PlatformFolderFinder finder) {
    std::lock_guard lock(PathMutex());
    Finder() = std::move(finder);
    Resolved().reset();
}

void SetDataPath(std::string path) {
    std::lock_guard lock(PathMutex());
    if (path.empty()) {
        Override().reset();
    } else {
        Override() = std::move(path);
    }
    Resolved().reset();
}

}  // namespace banked::data
