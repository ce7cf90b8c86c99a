/*
 * Saves JSON text through a temporary file that is renamed over the target, and builds a level's
 * path from its id for the same routine.
 */
#include "levels/model/LevelFile.h"

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace banked::levels {

bool WriteJsonFile(const std::filesystem::path& file, const std::string& jsonText) {
    std::error_code error;
    // A failure here is not checked separately; without the folder, the stream below cannot open
    // and the write is reported as failed.
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Json::parse(jsonText).dump(1) << "\n";
        if (!out) {
            LogError("LevelFile", "cannot write " + temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        LogError("LevelFile", "cannot replace " + file.string() + ": " + error.message());
        // This call overwrites error, so the rename's message has to be logged first.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool WriteLevelFile(const std::string& levelId, const PVEPoolInfo& level) {
    auto file = engine::Resources::Instance().Root() /
                (std::string(PVEPoolInfo::RESOURCE_PREFIX) + levelId + ".json");
    return WriteJsonFile(file, ToJsonText(level));
}

}  // namespace banked::levels
