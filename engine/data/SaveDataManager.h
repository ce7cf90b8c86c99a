#pragma once
// SaveDataManager: records saved whole as JSON text in the persistent data folder.
//
// Save names begin with "/" ("/PlayerData.bin") and are appended to the data folder as text
// (a path join would treat "/PlayerData.bin" as absolute and drop the folder).
//
// A save is never left half-written: it is written through WriteFileAtomically (a temporary
// of its own beside the save, flushed and renamed over the old file), so after a crash or
// power loss the file holds either the old or the new record. A failed write is logged and
// returns false; the old save stays as it was.
//
// Load gives nothing when there is no save yet (the first run). A save that was read but is
// not the record is logged and kept aside under a new name
// ("PlayerData.bin.corrupt-20240301T081530Z"), never deleted, and Load gives nothing, so the
// owner builds its default record as on a first run.
//
// A save that is there but cannot be read at all (no permission, an I/O error, a folder or a
// FIFO or a device in its place, a file far larger than any save) may still be the player's
// good record, so it is left exactly as it is: Load logs why and gives nothing, and every
// Save to that name is refused for the rest of the run, so the owner's defaults never land on
// it. The name is free again once a later Load reads it (or finds it gone), or once an
// unparsable save under it has been moved aside.
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/data/JsonMapping.h"

namespace banked::data {

// How a Load went.
enum class LoadOutcome {
    Loaded,      // the record
    NoSave,      // no file yet: a first run
    SetAside,    // the file was not the record; it now has another name and the name is free
    Unreadable,  // the file could not be read (or not moved aside): left as it is, saves refused
};

template <typename T>
struct LoadResult {
    std::optional<T> record;
    LoadOutcome outcome = LoadOutcome::NoSave;
};

class SaveDataManager {
  public:
    static constexpr const char* PLAYERDATA = "/PlayerData.bin";
    static constexpr const char* PVEDATA = "/PVEData.bin";
    static constexpr const char* SETTINGINFO = "/SettingInfo.bin";
    // Far above any real save (a few KiB); a larger file is not read.
    static constexpr std::size_t kMaxSaveBytes = 4 * 1024 * 1024;

    static SaveDataManager& Instance();

    template <typename T>
    bool Save(const T& obj, std::string_view filePath) {
        std::string full = FullPath(filePath);
        std::string text = ToJsonText(obj, full);
        if (text.empty()) return false;  // already logged
        return SaveText(text, filePath);
    }

    template <typename T>
    std::optional<T> Load(std::string_view filePath) {
        return LoadRecord<T>(filePath).record;
    }

    // The record and how the load went. Members the save lacks keep their values in `base`.
    template <typename T>
    LoadResult<T> LoadRecord(std::string_view filePath, T base = T{}) {
        const std::string full = FullPath(filePath);
        SaveTextRead read = LoadText(filePath);
        if (read.outcome != LoadOutcome::Loaded) return {std::nullopt, Settle(full, read.outcome)};
        auto record = FromJsonText<T>(read.text, full, std::move(base));
        if (record) return {std::move(record), Settle(full, LoadOutcome::Loaded)};
        return {std::nullopt, Settle(full, SetAside(full) ? LoadOutcome::SetAside : LoadOutcome::Unreadable)};
    }

    // The data folder followed by the save name, joined as text (a name without its leading
    // "/" is warned about and still kept inside the folder).
    std::string FullPath(std::string_view filePath) const;

    // The atomic write of a text; false (logged) when the save could not be written, or when
    // the save under that name could not be read this run.
    bool SaveText(std::string_view text, std::string_view filePath);
    // The save's whole text (Loaded), NoSave when there is no file, or Unreadable (logged)
    // when there is one that cannot be read. Holding the name is left to the caller.
    struct SaveTextRead {
        LoadOutcome outcome = LoadOutcome::NoSave;
        std::string text;
    };
    SaveTextRead LoadText(std::string_view filePath);
    // The same atomic write to a file anywhere (its folder is created): editors' files.
    static bool WriteFileAtomically(std::string_view text, const std::string& fullPath);
    // Moves an unreadable save out of the way under a new name; returns that name.
    std::optional<std::string> SetAside(const std::string& fullPath);
    // Whether the save under this name exists but could not be read this run (so nothing is
    // written over it).
    bool IsUnreadable(std::string_view filePath) const { return held_.count(FullPath(filePath)) > 0; }
    // Whether the last save under this name could not be written (a full disk, a folder made
    // read-only): what the game shows is then not on disk until a later save succeeds.
    bool LastSaveFailed(std::string_view filePath) const { return failing_.count(FullPath(filePath)) > 0; }

  private:
    SaveDataManager() = default;

    // Holds or frees the name by the outcome of a load; returns the outcome.
    LoadOutcome Settle(const std::string& fullPath, LoadOutcome outcome);

    std::set<std::string> held_;           // paths no save may write
    std::set<std::string> refusalLogged_;  // held paths whose refused save was already logged
    std::set<std::string> failing_;        // paths whose last write failed
};

}  // namespace banked::data
