/*
 * Loads staged drafts and stamps a draft with the id of the level it became. The two functions
 * share no state but the files themselves.
 */
#include "tools/levelgen/Staging.h"

#include <algorithm>

#include "engine/data/JsonMapping.h"
#include "tools/levelgen/TextFile.h"
#include "levels/model/LevelFile.h"

namespace banked::levelgen {
namespace fs = std::filesystem;

StagedDrafts ReadStagedDrafts(const fs::path& folder, const std::string& kind) {
    StagedDrafts staged;
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json" && entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes every run see the drafts in the same order.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto text = ReadTextFile(file);
        // Any JSON object reads as a level with every member defaulted: a draft names its kind.
        auto level = text && Json::accept(*text) ? FromJsonText<levels::PVEPoolInfo>(*text, file.string())
                                                 : std::nullopt;
        if (!level || level->shotKind.empty()) {
            // Noted before the kind filter, so a bad file is listed whichever kind was asked for.
            staged.unreadable.push_back(file);
            continue;
        }
        if (kind.empty() || level->shotKind == kind) staged.drafts.push_back({file, std::move(*level)});
    }
    return staged;
}

bool RecordAssembledId(const fs::path& file, const std::string& id) {
    auto text = ReadTextFile(file);
    if (!text || !Json::accept(*text)) return false;
    // Edited as raw JSON, not through PVEPoolInfo, so members that the struct does not know are
    // kept.
    Json draft = Json::parse(*text);
    draft["id"] = id;
    return levels::WriteJsonFile(file, draft.dump());
}

}  // namespace banked::levelgen
