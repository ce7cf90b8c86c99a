/*
 * Builds the paths of level and tables files and reads both into one ShippedSet. Failures weigh
 * differently: a level that does not load is left out of the levels map, while a tables file that
 * does not load refuses the whole set. A missing tables file is no failure.
 */
#include "tools/levelgen/ShippedSet.h"

#include "engine/data/JsonMapping.h"
#include "tools/levelgen/TextFile.h"

namespace banked::levelgen {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLevelPrefix = "PoolInfo_";

}  // namespace

fs::path LevelFilePath(const fs::path& root, const std::string& id) {
    return root / (std::string(levels::PVEPoolInfo::RESOURCE_PREFIX) + id + ".json");
}

fs::path TablesFilePath(const fs::path& root) {
    return root / (std::string(levels::PVEConfig_G::RESOURCE) + ".json");
}

std::optional<ShippedSet> ReadShippedSet(const fs::path& root, std::string& refusal) {
    ShippedSet set;
    std::error_code error;
    // The empty id serves only to reach the level folder. If that folder cannot be opened, the
    // loop sees no entries instead of throwing.
    for (const auto& entry : fs::directory_iterator(LevelFilePath(root, "").parent_path(), error)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".json" || stem.rfind(kLevelPrefix, 0) != 0) continue;
        const std::string id = stem.substr(kLevelPrefix.size());
        // Recorded before the file is read, so Has() also reports the id of a level that does not
        // load.
        set.ids.insert(id);
        auto text = ReadTextFile(entry.path());
        if (!text || !Json::accept(*text)) continue;
        if (auto level = FromJsonText<levels::PVEPoolInfo>(*text, entry.path().string()))
            set.levels.emplace(id, std::move(*level));
    }
    const fs::path tables = TablesFilePath(root);
    if (fs::exists(tables, error)) {
        auto text = ReadTextFile(tables);
        auto parsed = text && Json::accept(*text) ? FromJsonText<levels::PVEConfig_G>(*text, tables.string())
                                                  : std::nullopt;
        if (!parsed) {
            refusal = tables.string() + " does not load; mend it first";
            return std::nullopt;
        }
        set.tables = std::move(*parsed);
    }
    return set;
}

}  // namespace banked::levelgen
