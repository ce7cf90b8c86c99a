#pragma once
// The staging folder: the drafts levelgen has proven and kept, one JSON file each, waiting to
// be assembled into the shipped set. A draft that has been assembled carries the id of the
// level it became, so assembling it again replaces that level instead of adding a copy.
#include <filesystem>
#include <string>
#include <vector>

#include "levels/model/PVEPoolInfo.h"

namespace banked::levelgen {

struct StagedDraft {
    std::filesystem::path file;
    levels::PVEPoolInfo level;
};

struct StagedDrafts {
    std::vector<StagedDraft> drafts;                // by file name
    std::vector<std::filesystem::path> unreadable;  // .json files that are not a level
};

// The drafts of one kind of shot (every kind when `kind` is empty).
StagedDrafts ReadStagedDrafts(const std::filesystem::path& folder, const std::string& kind = {});

// Writes `id` into the draft file's "id" member, leaving the rest of the file as it is.
bool RecordAssembledId(const std::filesystem::path& file, const std::string& id);

}  // namespace banked::levelgen
