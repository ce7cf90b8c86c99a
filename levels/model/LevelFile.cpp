#include "levels/model/LevelFile.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/resources/Resources.h"

namespace banked::levels {

// Level files and the progress tables are written like the saves: a temporary made anew and
// exclusively (never a fixed name a planted link could stand on), synced, then renamed over.
bool WriteJsonFile(const std::filesystem::path& file, const std::string& jsonText) {
    return data::WriteFileAtomically(Json::parse(jsonText).dump(1) + "\n", file.string());
}

bool WriteLevelFile(const std::string& levelId, const PVEPoolInfo& level) {
    auto file = engine::Resources::Instance().Root() /
                (std::string(PVEPoolInfo::RESOURCE_PREFIX) + levelId + ".json");
    const std::string text = ToJsonText(level, file.string());
    if (text.empty()) return false;
    Json merged = Json::parse(text);
    std::ifstream in(file);
    if (in) {
        Json old = Json::parse(in, nullptr, false);
        if (old.is_object()) {
            // The record's fields over the file's, in the file's order; the rest stay as they were.
            for (auto& [key, value] : merged.items()) old[key] = value;
            merged = std::move(old);
        } else {
            LogWarning("LevelFile", file.string() + " held no level; it is written afresh");
        }
    }
    return data::WriteFileAtomically(merged.dump(1) + "\n", file.string());
}

std::vector<std::string> ShippedLevelIds() {
    const std::string prefix = "PoolInfo_";
    const auto folder = engine::Resources::Instance().Root() / "Configs/PVEPooInfos";
    std::vector<std::string> ids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".json" && name.rfind(prefix, 0) == 0)
            ids.push_back(entry.path().stem().string().substr(prefix.size()));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace banked::levels
