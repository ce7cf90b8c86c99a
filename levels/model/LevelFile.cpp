#include "levels/model/LevelFile.h"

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
    return WriteJsonFile(file, ToJsonText(level));
}

}  // namespace banked::levels
