#pragma once
// The shipped set as it is on disk: every "Configs/PVEPooInfos/PoolInfo_<id>.json" under the
// resources root (the id is the file's name, as the game loads it) and the progress tables.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEPoolInfo.h"

namespace banked::levelgen {

struct ShippedSet {
    std::set<std::string> ids;                          // every level file
    std::map<std::string, levels::PVEPoolInfo> levels;  // those that load
    std::optional<levels::PVEConfig_G> tables;          // nothing when there is no tables file

    bool Has(const std::string& id) const { return ids.count(id) > 0; }
};

std::filesystem::path LevelFilePath(const std::filesystem::path& root, const std::string& id);
std::filesystem::path TablesFilePath(const std::filesystem::path& root);

// Nothing, with the reason, when a tables file is there but does not load: assembling over it
// would lose what it says.
std::optional<ShippedSet> ReadShippedSet(const std::filesystem::path& root, std::string& refusal);

}  // namespace banked::levelgen
