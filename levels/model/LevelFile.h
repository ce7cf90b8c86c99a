#pragma once
// Writing a level resource for the level tools: the whole file is replaced at once (written
// beside it, then renamed), so an interrupted tool never leaves a half-written level. A field
// the file holds that the level record does not know (one a newer tool wrote) is kept.
#include <filesystem>
#include <string>
#include <vector>

#include "levels/model/PVEPoolInfo.h"

namespace banked::levels {

// Writes the level as "Configs/PVEPooInfos/PoolInfo_<id>.json" under the resources root, over
// the fields of the file already there.
bool WriteLevelFile(const std::string& levelId, const PVEPoolInfo& level);
// Writes any record's JSON text to a file, whole or not at all.
bool WriteJsonFile(const std::filesystem::path& file, const std::string& jsonText);
// The ids of every "Configs/PVEPooInfos/PoolInfo_<id>.json" under the resources root, sorted.
std::vector<std::string> ShippedLevelIds();

}  // namespace banked::levels
