/*
 * Writes saves through a temporary file and a rename, and reads them back while tracking which
 * ones must not be overwritten. A load runs LoadText, then SetAside if the text does not parse,
 * and ends in Settle, which adds the path to held_ or removes it. SaveText looks the path up in
 * held_ before it calls WriteFileAtomically. The hold lives only in memory, so it ends with the
 * process.
 */
#include "engine/data/SaveDataManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/data/DataPath.h"

namespace banked::data {
namespace {

constexpr const char* kTag = "save";

std::string ErrnoText(int error) { return std::strerror(error); }

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; EINTR
        // means a signal came before any byte was written, and the same call is repeated.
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
    // By now the rename is done and the new save is in place, so a folder that cannot be opened or
    // synced does not fail the save.
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL) {
        LogWarning(kTag, "cannot sync folder " + folder + ": " + ErrnoText(errno));
    }
    ::close(fd);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

}  // namespace

SaveDataManager& SaveDataManager::Instance() {
    static SaveDataManager manager;
    return manager;
}

std::string SaveDataManager::FullPath(std::string_view filePath) const {
    std::string full = DataPath();
    if (filePath.empty() || filePath.front() != '/') {
        // Appended bare, "PlayerData.bin" would land beside the folder ("...BankedPlayerData.bin").
        LogWarning(kTag, "save name '" + std::string(filePath) +
                             "' does not begin with '/'; saved in the data folder");
        // With the slash added, "PlayerData.bin" and "/PlayerData.bin" give one path and so share
        // one hold.
        full += '/';
    }
    full.append(filePath);
    return full;
}

bool SaveDataManager::SaveText(std::string_view text, std::string_view filePath) {
    const std::string full = FullPath(filePath);
    if (held_.count(full) > 0) {
        // Once per hold: every change of the record saves, and the reason stays the same.
        if (refusalLogged_.insert(full).second) {
            LogError(kTag, "not saving " + full +
                               ": the save there could not be read this run and is kept as it is "
                               "(this run's further saves of it are skipped too)");
        }
        return false;
    }
    return WriteFileAtomically(text, full);
}

// Being static, it knows nothing of held_; saves must come through SaveText to respect a hold.
bool SaveDataManager::WriteFileAtomically(std::string_view text, const std::string& full) {
    const std::string folder = std::filesystem::path(full).parent_path().string();
    // One fixed temporary name per save: a leftover from a crash is simply reused.
    const std::string temp = full + ".tmp";

    std::error_code ec;
    // The error code is not examined: without the folder the open below fails, and that is what
    // gets logged.
    std::filesystem::create_directories(folder, ec);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogError(kTag, "cannot save " + full + ": cannot create " + temp + ": " + ErrnoText(errno));
        return false;
    }
    std::string failure;
    if (!WriteAll(fd, text)) {
        failure = "write failed: " + ErrnoText(errno);
    } else if (::fsync(fd) != 0) {
        failure = "flush to disk failed: " + ErrnoText(errno);
    }
    // The descriptor is closed on failure too; the first error is the one reported.
    if (::close(fd) != 0 && failure.empty()) failure = "close failed: " + ErrnoText(errno);
    // Renaming before the fsync could leave the save's name on a file whose text was lost in a
    // power cut.
    if (failure.empty() && ::rename(temp.c_str(), full.c_str()) != 0) {
        failure = "cannot replace the old save: " + ErrnoText(errno);
    }
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        LogError(kTag, "cannot save " + full + " (the old save is unchanged): " + failure);
        return false;
    }
    SyncFolder(folder);
    return true;
}

SaveDataManager::SaveTextRead SaveDataManager::LoadText(std::string_view filePath) {
    const std::string full = FullPath(filePath);
    FileRead read = ReadRegularFile(full, kMaxSaveBytes);
    switch (read.status) {
        case FileRead::Status::Read:
            return {LoadOutcome::Loaded, std::move(read.text)};
        case FileRead::Status::Missing:
            return {LoadOutcome::NoSave, {}};
        case FileRead::Status::Refused:
            break;
    }
    LogError(kTag, "save " + full + " is there but cannot be read (" + read.reason +
                       "); it is left untouched, and nothing will be saved over it this run");
    return {LoadOutcome::Unreadable, {}};
}

LoadOutcome SaveDataManager::Settle(const std::string& fullPath, LoadOutcome outcome) {
    if (outcome == LoadOutcome::Unreadable) {
        held_.insert(fullPath);
    } else if (held_.erase(fullPath) > 0) {
        // Forgetting the logged refusal lets a later hold on this path log its first refused save
        // again.
        refusalLogged_.erase(fullPath);
        LogInfo(kTag, "save " + fullPath + " can be written again");
    }
    return outcome;
}

std::optional<std::string> SaveDataManager::SetAside(const std::string& fullPath) {
    std::string base = fullPath + ".corrupt-" + UtcStamp();
    std::string aside = base;
    std::error_code ec;
    // rename would replace an existing file, so a free name is looked for: a second bad save in
    // the same second gets "-1", the next "-2".
    for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n)
        aside = base + "-" + std::to_string(n);
    if (::rename(fullPath.c_str(), aside.c_str()) != 0) {
        LogError(kTag, "unreadable save " + fullPath + " could not be moved aside to " + aside + " (" +
                           ErrnoText(errno) +
                           "); it is left untouched, and nothing will be saved over it this run");
        // LoadRecord turns the empty result into Unreadable, and Settle then holds the name.
        return std::nullopt;
    }
    LogError(kTag, "unreadable save " + fullPath + " kept aside as " + aside + "; starting from defaults");
    return aside;
}

}  // namespace banked::data
