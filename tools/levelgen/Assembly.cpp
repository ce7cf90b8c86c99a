#include "tools/levelgen/Assembly.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/resources/Resources.h"
#include "levels/model/LevelFile.h"
#include "levels/model/PVEConfig_G.h"
#include "levels/solve/ShotGrid.h"

namespace banked::levelgen {
namespace fs = std::filesystem;
using levels::PVELevelType;

namespace {

const PVELevelType kTypes[] = {PVELevelType::PerfectHit, PVELevelType::MasterRoad, PVELevelType::NormalHit,
                               PVELevelType::NormalHitSeal};
constexpr int kTiers = 3;
constexpr double kLegendary = 3.0;  // difficulty from which a tier-3 level counts as "Legendary"

const char* Prefix(PVELevelType type) {
    switch (type) {
        case PVELevelType::PerfectHit: return "P";
        case PVELevelType::MasterRoad: return "M";
        case PVELevelType::NormalHit: return "N";
        case PVELevelType::NormalHitSeal: return "S";
        default: return "X";
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Guided levels show the recorded path of the cue ball and the first target ball.
void AddArrows(levels::PVEPoolInfo& level) {
    level.ballArrowInfos.clear();
    std::vector<int> balls = {0};
    for (const auto& t : level.targetInfos) {
        if (t->ballIdx != 0 && t->roundCount == 1) {
            balls.push_back(t->ballIdx);
            break;
        }
    }
    for (int ball : balls) {
        auto arrow = std::make_shared<levels::PVEBallArrowInfo>();
        arrow->ballIdx = ball;
        arrow->roundCount = 1;
        arrow->SetArrowType(ball == 0 ? levels::PVEBallArrowType::CueBall : levels::PVEBallArrowType::TargetBall);
        arrow->speed = 3.0f;
        arrow->distance = 0.45f;
        arrow->count = 3;
        level.ballArrowInfos.push_back(arrow);
    }
}

void RemoveShippedLevels(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().filename().string().rfind("PoolInfo_", 0) == 0) fs::remove(entry.path(), error);
    }
}

}  // namespace

bool Assemble(std::vector<levels::PVEPoolInfo> drafts, int levelNumbers) {
    const fs::path root = engine::Resources::Instance().Root();
    levels::PVEConfig_G tables;
    std::map<std::pair<int, int>, std::vector<double>> pools;  // (type, tier) -> difficulties
    std::map<std::pair<int, int>, std::vector<std::string>> ids;
    std::vector<levels::PVEPoolInfo> shipped;
    for (PVELevelType type : kTypes) {
        std::vector<levels::PVEPoolInfo*> ofType;
        for (auto& d : drafts) {
            if (d.levelType() == type) ofType.push_back(&d);
        }
        std::stable_sort(ofType.begin(), ofType.end(), [](auto* a, auto* b) { return a->winShare > b->winShare; });
        int number = 0;
        for (auto* level : ofType) {
            double difficulty = levels::DifficultyOf(level->winShare);
            int tier = levels::TierOf(difficulty);
            char id[16];
            std::snprintf(id, sizeof id, "%s%d_%02d", Prefix(type), tier, ++number);
            level->id = id;
            level->quality = tier;
            level->defficulty = tier == kTiers && difficulty >= kLegendary ? 3 : tier - 1;
            level->itemName = "PVE/Kind/" + level->shotKind + "/Name";
            level->desc = "PVE/Kind/" + level->shotKind + "/Desc";
            level->totalTime = 0;
            if (type == PVELevelType::MasterRoad && tier == 1) AddArrows(*level);
            pools[{static_cast<int>(type), tier}].push_back(difficulty);
            ids[{static_cast<int>(type), tier}].push_back(id);
            shipped.push_back(*level);
        }
        levels::PVELevelTypeInfo_G typeInfo{static_cast<int>(type), {}};
        for (int tier = 1; tier <= kTiers; ++tier) typeInfo.levelQualityInfos.push_back({tier, ids[{static_cast<int>(type), tier}]});
        tables.initialPVEInfo.levelTypeInfos.push_back(std::move(typeInfo));
    }
    // Level numbers in bands, one per tier; within a band the pools go from the easiest median
    // to the hardest, and every fifth number is a breather from the tier below.
    std::vector<std::pair<double, std::pair<int, int>>> bands[kTiers];
    for (const auto& [pool, values] : pools) {
        if (values.size() < 2) {
            std::printf("pool type %d tier %d has %zu level(s): too few to refresh; left out of the tables\n",
                        pool.first, pool.second, values.size());
            continue;
        }
        bands[pool.second - 1].push_back({Median(values), pool});
    }
    const int perBand = levelNumbers / kTiers;
    for (int band = 0; band < kTiers; ++band) {
        if (bands[band].empty()) {
            std::printf("no pool of tier %d: the tables cannot be filled\n", band + 1);
            return false;
        }
        std::sort(bands[band].begin(), bands[band].end());
        const int count = band + 1 == kTiers ? levelNumbers - perBand * band : perBand;
        for (int i = 0; i < count; ++i) {
            int from = band > 0 && i % 5 == 4 ? band - 1 : band;
            const auto& pools = bands[from];
            // Walk the band's pools in order of their medians, each for an equal stretch.
            std::size_t at = from == band ? static_cast<std::size_t>(i) * pools.size() / static_cast<std::size_t>(count)
                                          : pools.size() - 1 - static_cast<std::size_t>(i / 5) % pools.size();
            const auto& pool = pools[std::min(at, pools.size() - 1)].second;
            tables.levelRandomInfos.push_back({pool.first, pool.second});
        }
    }
    fs::path folder = root / "Configs/PVEPooInfos";
    RemoveShippedLevels(folder);
    for (const auto& level : shipped) {
        if (!levels::WriteLevelFile(level.id, level)) return false;
    }
    tables.initialPVEInfo.currentLevelNumber = 1;
    if (!levels::WriteJsonFile(root / (std::string(levels::PVEConfig_G::RESOURCE) + ".json"), ToJsonText(tables))) {
        return false;
    }
    std::printf("assembled %zu levels over %d level numbers\n", shipped.size(), levelNumbers);
    return true;
}

}  // namespace banked::levelgen
