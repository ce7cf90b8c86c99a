#pragma once
// SaveDataManager: records saved whole as JSON text in the persistent data folder.
//
// Save names begin with "/" ("/PlayerData.bin") and are appended to the data folder as text
// (a path join would treat "/PlayerData.bin" as absolute and drop the folder).
//
// A save is never left half-written: the text goes to a temporary file beside the save,
// which is flushed to disk and then renamed over the old file (and the folder is synced),
// so after a crash or power loss the file holds either the old or the new record. A failed
// write is logged and returns false; the old save stays as it was.
//
// Load gives nothing when there is no save yet (the first run). A save that exists but
// cannot be read as the record is logged and kept aside under a new name
// ("PlayerData.bin.corrupt-20240301T081530Z"), never deleted, and Load gives nothing, so the
// owner builds its default record as on a first run.
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/JsonMapping.h"

namespace banked::data {

class SaveDataManager {
  public:
    static constexpr const char* PLAYERDATA = "/PlayerData.bin";
    static constexpr const char* PVEDATA = "/PVEData.bin";
    static constexpr const char* SETTINGINFO = "/SettingInfo.bin";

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
        std::string full = FullPath(filePath);
        auto text = LoadText(filePath);
        if (!text) return std::nullopt;
        auto record = FromJsonText<T>(*text, full);
        if (!record) SetAside(full);
        return record;
    }

    // The data folder followed by the save name, joined as text (a name without its leading
    // "/" is warned about and still kept inside the folder).
    std::string FullPath(std::string_view filePath) const;

    // The atomic write of a text; false (logged) when the save could not be written.
    bool SaveText(std::string_view text, std::string_view filePath);
    // The same atomic write to a file anywhere (its folder is created): editors' files.
    static bool WriteFileAtomically(std::string_view text, const std::string& fullPath);
    // The save's whole text; nothing when there is no file, or (logged) when it cannot be read.
    std::optional<std::string> LoadText(std::string_view filePath);
    // Moves an unreadable save out of the way under a new name; returns that name.
    std::optional<std::string> SetAside(const std::string& fullPath);

  private:
    SaveDataManager() = default;
};

}  // namespace banked::data
