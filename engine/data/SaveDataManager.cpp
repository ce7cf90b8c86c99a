/*
 * Reads and writes saves as text and remembers, per full path, which ones may not be overwritten.
 * LoadRecord calls LoadText, parses the text and passes the outcome to Settle, which holds or
 * frees the path; SaveText checks that hold before writing. A load therefore has to come before
 * the first save for an unreadable file to be protected. The holds and failures live in memory
 * only.
 */
#include "engine/data/SaveDataManager.h"

#include <filesystem>
#include <system_error>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/DataPath.h"
#include "engine/data/FileAside.h"

namespace banked::data {
namespace {

constexpr const char* kTag = "save";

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
    if (!WriteFileAtomically(text, full)) {
        // A refused save returns before this point, so failing_ records only writes that were
        // tried and failed.
        failing_.insert(full);
        return false;
    }
    // erase returns how many entries went, so the recovery is logged once, on the first good write
    // after a failure.
    if (failing_.erase(full) > 0) LogInfo(kTag, "save " + full + " written again after a failed save");
    return true;
}

bool SaveDataManager::WriteFileAtomically(std::string_view text, const std::string& full) {
    // The data:: qualifier picks the free function; the bare name would find this member and
    // recurse.
    return data::WriteFileAtomically(text, full);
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

// Any outcome but Unreadable frees the path, including NoSave and SetAside, where nothing is left
// to protect. Dropping the logged mark lets a later hold report its first refusal again.
LoadOutcome SaveDataManager::Settle(const std::string& fullPath, LoadOutcome outcome) {
    if (outcome == LoadOutcome::Unreadable) {
        held_.insert(fullPath);
    } else if (held_.erase(fullPath) > 0) {
        refusalLogged_.erase(fullPath);
        LogInfo(kTag, "save " + fullPath + " can be written again");
    }
    return outcome;
}

// Returning nothing makes LoadRecord settle the load as Unreadable, which is what holds the path
// as the message says.
std::optional<std::string> SaveDataManager::SetAside(const std::string& fullPath) {
    std::string error;
    auto aside = SetFileAside(fullPath, &error);
    if (!aside) {
        LogError(kTag, "unreadable save " + fullPath + " could not be moved aside (" + error +
                           "); it is left untouched, and nothing will be saved over it this run");
        return std::nullopt;
    }
    LogError(kTag, "unreadable save " + fullPath + " kept aside as " + *aside + "; starting from defaults");
    return aside;
}

}  // namespace banked::data
