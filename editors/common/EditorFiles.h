#pragma once
// Where the editors read and write their files. Each kind of file has a shipped folder under
// the game's resources ("Configs/PVEPooInfos") and the designer's own folder of the same
// name under the data folder ("<data>/Editor/Configs/PVEPooInfos"), so a finished file is
// shipped by copying it across unchanged. Saves are atomic (a temporary file renamed over
// the old one), and a save never replaces a shipped file unless the caller says the
// designer confirmed it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileRead.h"

namespace banked::editors {

enum class EditorFileKind {
    Level,        // a single-player level, "PoolInfo_<id>"
    OldLevel,     // a level of the older turn-based format, "LevelInfo_<id>"
    TableLayout,  // a table layout, any name ("BilliardsConfig")
};

enum class EditorFolder { User, Shipped };

struct EditorFileEntry {
    std::string name;  // the file name without ".json"
    std::string path;  // the full path
    EditorFolder folder = EditorFolder::User;
    bool draft = false;  // saved with a solution that was not proven
    // Why the file cannot be read ("a FIFO, not a regular file", "6 MiB, larger than the limit
    // of 4 MiB"); empty for a file that can.
    std::string unreadable;
};

// Why a file name cannot be used, as an "Editor/..." term; nothing when it can. Refused: an
// empty name, a path separator, "." or "..", a leading dot, the characters  : * ? " < > |,
// names longer than 100 bytes, text that is not UTF-8, and control characters: the C0 and C1
// controls and the invisible format characters (the right-to-left override and the other
// direction marks, zero-width characters, line separators), which make a name read otherwise
// than it is.
std::optional<std::string> NameProblem(const std::string& name);

struct EditorFiles {
    // "Configs/PVEPooInfos", "Configs/LevelInfos" or "Configs/Pool".
    static std::string FolderName(EditorFileKind kind);
    // "PoolInfo_", "LevelInfo_" or "" (layouts take any name).
    static std::string Prefix(EditorFileKind kind);
    // The designer's folder for the kind: the data folder + "/Editor/" + FolderName.
    static std::string UserFolder(EditorFileKind kind);
    static std::string ShippedFolder(EditorFileKind kind);
    static std::string PathOf(EditorFileKind kind, EditorFolder folder, const std::string& name);

    // The kind's files in both folders, the designer's own first, each sorted by name. Only
    // ".json" files whose names begin with the kind's prefix are listed; a file that cannot be
    // read is listed with the reason.
    static std::vector<EditorFileEntry> List(EditorFileKind kind);

    // Editor files are read whole only when they are ordinary files of at most this size: a
    // FIFO among them would block the listing, a link to /dev/zero would never end.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    static FileRead Read(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);

    enum class SaveStatus { Saved, BadName, NeedsConfirmation, WriteFailed };
    struct SaveResult {
        SaveStatus status = SaveStatus::WriteFailed;
        std::string path;
        std::string problem;  // the "Editor/..." term of a bad name
    };
    // Writes `text` as the named file of the folder. A shipped file that exists is replaced
    // only with `confirmedOverShipped`; otherwise NeedsConfirmation and nothing is written.
    static SaveResult Save(EditorFileKind kind, EditorFolder folder, const std::string& name,
                           const std::string& text, bool confirmedOverShipped);
};

}  // namespace banked::editors
