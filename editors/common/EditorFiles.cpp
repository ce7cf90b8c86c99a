/*
 * Lists, reads and saves the editors' JSON files in two parallel folder trees, the designer's and
 * the shipped one. A file kind selects the subfolder and the name prefix, and PathOf joins these
 * folders with a name for Save. Listing reads every matching file through the same size-limited
 * Read that callers use, so a file it refuses is shown with its reason instead of vanishing. Save
 * goes through the name check, then the shipped-file confirmation, and only then writes.
 */
#include "editors/common/EditorFiles.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/DataPath.h"
#include "engine/data/SaveDataManager.h"
#include "engine/resources/Resources.h"

namespace banked::editors {
namespace {

namespace fs = std::filesystem;
constexpr const char* kTag = "EditorFiles";
constexpr std::size_t kMaxNameBytes = 100;

EditorFileEntry Entry(const fs::path& path, EditorFolder where) {
    EditorFileEntry entry{path.stem().string(), path.string(), where};
    // The whole file is read just to learn whether it is readable and a draft, so listing costs
    // one read per matching file.
    FileRead read = EditorFiles::Read(entry.path);
    if (!read.Ok()) {
        entry.unreadable = read.reason.empty() ? "not found" : read.reason;
        return entry;
    }
    // With exceptions turned off, malformed JSON gives a discarded value that is not an object, so
    // a broken file is still listed, as a non-draft, and does not end the listing.
    auto json = nlohmann::json::parse(read.text, nullptr, false);
    entry.draft = json.is_object() && json.contains("editorDraft");
    return entry;
}

void ListFolder(const std::string& folder, const std::string& prefix, EditorFolder where,
                std::vector<EditorFileEntry>& out) {
    std::error_code error;
    std::vector<EditorFileEntry> found;
    // With the error code passed in, a folder that cannot be opened gives an empty range, so a
    // designer's folder not made yet simply adds nothing.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path& path = entry.path();
        const std::string stem = path.stem().string();
        // The search is pinned to position 0, so the prefix must start the name; the empty prefix
        // of table layouts matches every name.
        if (path.extension() != ".json" || stem.rfind(prefix, 0) != 0) continue;
        found.push_back(Entry(path, where));
    }
    // Only this folder's entries are sorted before being appended, which keeps the folders in the
    // order List visits them. The order is by text: "PoolInfo_10" comes before "PoolInfo_2".
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    out.insert(out.end(), found.begin(), found.end());
}

// The code points of UTF-8 text; nothing when the text is not UTF-8 (a stray or overlong
// byte, a surrogate, a sequence cut short).
std::optional<std::vector<char32_t>> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80             ? 1
                           : (lead & 0xE0) == 0xC0 ? 2
                           : (lead & 0xF0) == 0xE0 ? 3
                           : (lead & 0xF8) == 0xF0 ? 4
                                                   : 0;
        // Length 0 means a byte that cannot start a sequence. The size test also keeps the loop
        // below from reading past the end of the text.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
        // The shift leaves the payload bits of the lead byte: for C3 A9 the mask is 0x1F, giving
        // 3, and the next byte makes (3 << 6) | 0x29 = 0xE9.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by sequence length, the smallest point that needs that many bytes. C0 80 decodes
        // to 0, below 0x80, and is refused as overlong.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// Control characters and the invisible characters that change how the text around them reads:
// direction overrides, embeddings, isolates and marks, zero-width characters, line and
// paragraph separators, the byte order mark and the interlinear annotation marks.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x180E ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

}  // namespace

// The first failing test names the problem, so "../a" is reported as a separator, not as a leading
// dot. The empty test must stay ahead of front(). The limit counts bytes, not characters: 40
// three-byte characters make 120 and are too long.
std::optional<std::string> NameProblem(const std::string& name) {
    if (name.empty()) return "Editor/NameEmpty";
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return "Editor/NameSeparator";
    if (name.size() > kMaxNameBytes) return "Editor/NameTooLong";
    if (name.front() == '.') return "Editor/NameInvalid";
    const auto points = CodePoints(name);
    if (!points) return "Editor/NameNotText";
    if (std::any_of(points->begin(), points->end(), IsControl)) return "Editor/NameControl";
    if (name.find_first_of(":*?\"<>|") != std::string::npos) return "Editor/NameInvalid";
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

// Joins the name as given, with neither a check nor the kind's prefix added: a level is passed as
// "PoolInfo_12", not "12". Save therefore runs NameProblem first.
std::string EditorFiles::PathOf(EditorFileKind kind, EditorFolder folder, const std::string& name) {
    return (folder == EditorFolder::User ? UserFolder(kind) : ShippedFolder(kind)) + "/" + name + ".json";
}

std::vector<EditorFileEntry> EditorFiles::List(EditorFileKind kind) {
    std::vector<EditorFileEntry> entries;
    ListFolder(UserFolder(kind), Prefix(kind), EditorFolder::User, entries);
    ListFolder(ShippedFolder(kind), Prefix(kind), EditorFolder::Shipped, entries);
    return entries;
}

FileRead EditorFiles::Read(const std::string& path) {
    FileRead read = ReadRegularFile(path, kMaxFileBytes);
    // Only refusals are logged; other failures reach the caller through the returned status alone.
    if (read.status == FileRead::Status::Refused) LogWarning(kTag, path + " is not read: " + read.reason);
    return read;
}

std::optional<std::string> EditorFiles::ReadText(const std::string& path) {
    FileRead read = Read(path);
    if (!read.Ok()) return std::nullopt;
    return std::move(read.text);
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
    // The path is already in the result here, so the caller can name the file when asking and then
    // call again with the confirmation. The designer's own files are replaced without this step.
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
