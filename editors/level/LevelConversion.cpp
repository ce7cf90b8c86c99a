/*
 * Builds levels on a copy of the standard table's configuration. ConvertLevelInfo starts from such
 * a new level and then overwrites the balls, the descriptive fields and the rounds with those of
 * the old one.
 */
#include "editors/level/LevelConversion.h"

#include "core/model/PoolConfig.h"
#include "engine/core/Log.h"

namespace banked::editors {

std::shared_ptr<levels::PVEPoolInfo> NewLevelOnStandardTable() {
    auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    if (!table) {
        LogError("LevelEditor", "the standard table does not load");
        return nullptr;
    }
    auto level = std::make_shared<levels::PVEPoolInfo>(*table);
    // The rounds are emptied here, so ConvertLevelInfo can simply append.
    level->roundInfos.clear();
    return level;
}

std::shared_ptr<levels::PVEPoolInfo> ConvertLevelInfo(const LevelInfo& old) {
    auto level = NewLevelOnStandardTable();
    if (!level) return nullptr;
    level->ballInfos = old.initialBallInfos;
    level->itemName = old.itemName;
    level->id = old.id;
    level->desc = old.desc;
    level->quality = old.quality;
    if (old.turnInfos) {
        for (const auto& turn : *old.turnInfos) {
            // Null turns are skipped, and each round keeps its turn's own number, so numbers can
            // have gaps.
            if (!turn) continue;
            levels::PVERoundInfo round;
            round.roundCount = turn->number;
            round.startBallInfos = turn->startBallInfos;
            round.finishBallInfos = turn->finishBallInfos;
            round.hitInfo = turn->hitInfo;
            level->roundInfos.push_back(std::move(round));
        }
    }
    return level;
}

}  // namespace banked::editors
