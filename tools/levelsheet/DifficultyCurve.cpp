/*
 * Turns the progress tables into one point per level number, in table order. Each entry leads to
 * its pool, the pool's ids are looked up among the loaded levels, and the difficulties found are
 * sorted for their ends and median.
 */
#include "tools/levelsheet/DifficultyCurve.h"

#include <algorithm>
#include <map>

#include "levels/solve/ShotGrid.h"

namespace banked::levelsheet {

std::vector<CurvePoint> DifficultyCurve(const levels::PVEConfig_G& tables,
                                        const std::vector<std::shared_ptr<levels::PVEPoolInfo>>& levels) {
    // Holds plain pointers, valid while the caller's list keeps the levels alive. Of two levels
    // with the same id the first stays.
    std::map<std::string, const levels::PVEPoolInfo*> byId;
    for (const auto& level : levels) {
        if (level) byId.emplace(level->id, level.get());
    }
    std::vector<CurvePoint> curve;
    for (std::size_t n = 0; n < tables.levelRandomInfos.size(); ++n) {
        const levels::PVELevelRandomInfo& entry = tables.levelRandomInfos[n];
        CurvePoint point;
        point.levelNumber = static_cast<int>(n) + 1;
        point.typeNumber = entry.levelTypeNumber;
        point.quality = entry.quality;
        point.kind = entry.kind;
        std::vector<double> pool;
        if (const levels::PVELevelQualityInfo_G* ids = levels::FindPool(tables.initialPVEInfo, entry)) {
            for (const auto& id : ids->levelIds) {
                auto level = byId.find(id);
                // An id without a loaded level enters neither count.
                if (level == byId.end()) continue;
                if (level->second->roundWinShares.empty()) {
                    ++point.unmeasured;
                    continue;
                }
                pool.push_back(levels::DifficultyOf(level->second->winShare));
            }
        }
        if (!pool.empty()) {
            std::sort(pool.begin(), pool.end());
            const std::size_t size = pool.size();
            point.measured = static_cast<int>(size);
            point.lowest = pool.front();
            point.highest = pool.back();
            // Five values take the third; four take the mean of the second and third.
            point.median = size % 2 ? pool[size / 2] : (pool[size / 2 - 1] + pool[size / 2]) / 2;
        }
        // Added even when no pool was found, so that curve[n] stays level number n + 1.
        curve.push_back(point);
    }
    return curve;
}

}  // namespace banked::levelsheet
