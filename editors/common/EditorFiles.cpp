/*
 * Finds, lists, reads and writes the editors' JSON files. A kind gives a folder name and a name
 * prefix; PathOf joins these folders with a file name, List walks both folders, and Save checks
 * the name before it builds a path from it. Failures come back as empty results or a status for
 * the caller to show.
 */
#include "editors/common/EditorFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/DataPath.h"
#include "engine/data/SaveDataManager.h"
#include "engine/resources/Resources.h"

namespace banked::editors {
namespace {

namespace fs = std::filesystem;
constexpr const char* kTag = "EditorFiles";
constexpr std::size_t kMaxNameBytes = 100;

// The key's presence alone marks a draft; its value is not looked at. A file that can't be read,
// isn't valid JSON or isn't an object counts as no draft.
bool IsDraft(const std::string& path) {
    auto text = EditorFiles::ReadText(path);
    if (!text) return false;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    return json.is_object() && json.contains("editorDraft");
}

// Appends one folder's matching files to `out`. They are sorted in a list of their own first, so
// entries already in `out` keep their place. Each match is read and parsed for its draft mark, so
// a listing costs a full read per file.
void ListFolder(const std::string& folder, const std::string& prefix, EditorFolder where,
                std::vector<EditorFileEntry>& out) {
    std::error_code error;
    std::vector<EditorFileEntry> found;
    // With the error code passed in, a folder that doesn't exist yet gives an empty range instead
    // of an exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path& path = entry.path();
        const std::string stem = path.stem().string();
        // rfind from position 0 tests just the start of the name; an empty prefix matches any
        // name.
        if (path.extension() != ".json" || stem.rfind(prefix, 0) != 0) continue;
        found.push_back({stem, path.string(), where, IsDraft(path.string())});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    out.insert(out.end(), found.begin(), found.end());
}

}  // namespace

std::optional<std::string> NameProblem(const std::string& name) {
    if (name.empty()) return "Editor/NameEmpty";
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return "Editor/NameSeparator";
    // Counted in bytes, so a name in a multi-byte encoding reaches the limit with fewer
    // characters. Exactly 100 bytes still pass.
    if (name.size() > kMaxNameBytes) return "Editor/NameTooLong";
    if (name.front() == '.') return "Editor/NameInvalid";
    // Read as unsigned, or the bytes of non-ASCII letters could be negative and be refused as
    // control characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f ||
            std::string_view(":*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) {
            return "Editor/NameInvalid";
        }
    }
    return std::nullopt;
}

std::string EditorFiles::FolderName(EditorFileKind kind) {
    switch (kind) {
        case EditorFileKind::Level:
            return "Configs/PVEPooInfos";
        case EditorFileKind::OldLevel:
            return "Configs/LevelInfos";
        case EditorFileKind::TableLayout:
            return "Configs/Pool";
    }
    return "Configs";
}

std::string EditorFiles::Prefix(EditorFileKind kind) {
    switch (kind) {
        case EditorFileKind::Level:
            return "PoolInfo_";
        case EditorFileKind::OldLevel:
            return "LevelInfo_";
        case EditorFileKind::TableLayout:
            return "";
    }
    return "";
}

std::string EditorFiles::UserFolder(EditorFileKind kind) {
    return data::DataPath() + "/Editor/" + FolderName(kind);
}

std::string EditorFiles::ShippedFolder(EditorFileKind kind) {
    return (engine::Resources::Instance().Root() / FolderName(kind)).string();
}

// Joins the parts without checking the name; Save runs NameProblem first.
std::string EditorFiles::PathOf(EditorFileKind kind, EditorFolder folder, const std::string& name) {
    return (folder == EditorFolder::User ? UserFolder(kind) : ShippedFolder(kind)) + "/" + name + ".json";
}

// A name present in both folders is listed twice, and the entry's folder tells the two apart.
std::vector<EditorFileEntry> EditorFiles::List(EditorFileKind kind) {
    std::vector<EditorFileEntry> entries;
    ListFolder(ShippedFolder(kind), Prefix(kind), EditorFolder::Shipped, entries);
    ListFolder(UserFolder(kind), Prefix(kind), EditorFolder::User, entries);
    return entries;
}

std::optional<std::string> EditorFiles::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

EditorFiles::SaveResult EditorFiles::Save(EditorFileKind kind, EditorFolder folder, const std::string& name,
                                          const std::string& text, bool confirmedOverShipped) {
    SaveResult result;
    if (auto problem = NameProblem(name)) {
        result.status = SaveStatus::BadName;
        result.problem = *problem;
        return result;
    }
    result.path = PathOf(kind, folder, name);
    std::error_code error;
    // The question is asked just for the shipped folder; an existing file in the user folder is
    // replaced without one.
    if (folder == EditorFolder::Shipped && fs::exists(result.path, error) && !confirmedOverShipped) {
        result.status = SaveStatus::NeedsConfirmation;
        return result;
    }
    if (!data::SaveDataManager::WriteFileAtomically(text, result.path)) {
        result.status = SaveStatus::WriteFailed;
        return result;
    }
    LogInfo(kTag, "saved " + result.path);
    result.status = SaveStatus::Saved;
    return result;
}

}  // namespace banked::editors
