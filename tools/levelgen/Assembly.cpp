/*
 * Ranks the proven drafts within their type, names and labels them, and writes them out with the
 * progress tables. Assemble does it in one pass per type, which fills two maps keyed by type and
 * tier: the difficulties, used later to order the pools, and the ids, which go into the tables.
 * Pointers into `drafts` are sorted in place of the levels, so that vector must not grow or shrink
 * while they are in use. Nothing on disk is touched until the pools have proved able to fill the
 * level numbers.
 */
#include "tools/levelgen/Assembly.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/resources/Resources.h"
#include "levels/model/LevelFile.h"
#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEEnums.h"
#include "levels/solve/ShotGrid.h"

namespace banked::levelgen {
namespace fs = std::filesystem;
using levels::PVELevelType;

namespace {

// The order here is the order of the types in the tables. A draft of a type not listed is not
// shipped, though its difficulty still counts in the quarters.
const PVELevelType kTypes[] = {PVELevelType::PerfectHit, PVELevelType::MasterRoad, PVELevelType::NormalHit,
                               PVELevelType::NormalHitSeal};
constexpr int kTiers = 3;

// The letter opens the level id, so two types must not share one: their ids, and with them their
// files, would collide.
const char* Prefix(PVELevelType type) {
    switch (type) {
        case PVELevelType::PerfectHit:
            return "P";
        case PVELevelType::MasterRoad:
            return "M";
        case PVELevelType::NormalHit:
            return "N";
        case PVELevelType::NormalHitSeal:
            return "S";
        default:
            return "X";
    }
}

// Takes a copy because it sorts. An even count averages the middle two, so {1, 2, 4, 9} gives 3;
// an empty list gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Guided levels show the recorded path of the cue ball and the first target ball.
void AddArrows(levels::PVEPoolInfo& level) {
    level.ballArrowInfos.clear();
    // Ball 0 is the cue ball. The loop adds at most one more, the first target due in round 1;
    // without such a target the cue ball's arrow stands alone.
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
        arrow->SetArrowType(ball == 0 ? levels::PVEBallArrowType::CueBall
                                      : levels::PVEBallArrowType::TargetBall);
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
    // "Easy" .. "Legendary" by quarters of the whole set's difficulty.
    std::vector<double> all;
    for (const auto& d : drafts) all.push_back(levels::DifficultyOf(d.winShare));
    std::sort(all.begin(), all.end());
    // The rank is the number of drafts that are strictly easier, so equal difficulties share a
    // label. With 8 drafts, one that has 5 easier ones gets 4 * 5 / 8 = 2. The divisor is kept at
    // 1 or more for an empty set.
    auto defficulty = [&](double difficulty) {
        auto rank = std::lower_bound(all.begin(), all.end(), difficulty) - all.begin();
        return std::min(
            3, static_cast<int>(4 * rank /
                                std::max<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(all.size()))));
    };
    std::vector<levels::PVEPoolInfo> shipped;
    for (PVELevelType type : kTypes) {
        std::vector<levels::PVEPoolInfo*> ofType;
        for (auto& d : drafts) {
            if (d.levelType() == type) ofType.push_back(&d);
        }
        // Easiest first; the type's thirds by measured difficulty are its tiers.
        std::stable_sort(ofType.begin(), ofType.end(),
                         [](auto* a, auto* b) { return a->winShare > b->winShare; });
        const std::size_t count = ofType.size();
        for (std::size_t i = 0; i < count; ++i) {
            levels::PVEPoolInfo* level = ofType[i];
            double difficulty = levels::DifficultyOf(level->winShare);
            // Integer division cuts the thirds, and the earlier tiers take the remainder: 7 levels
            // give positions 0-2 to tier 1, 3-4 to tier 2 and 5-6 to tier 3.
            int tier = 1 + static_cast<int>(kTiers * i / count);
            char id[16];
            // The number runs on through the tiers instead of restarting: of 7 PerfectHit levels
            // the fourth is P2_04.
            std::snprintf(id, sizeof id, "%s%d_%02zu", Prefix(type), tier, i + 1);
            level->id = id;
            level->quality = tier;
            level->defficulty = defficulty(difficulty);
            level->itemName = "PVE/Kind/" + level->shotKind + "/Name";
            level->desc = "PVE/Kind/" + level->shotKind + "/Desc";
            level->totalTime = 0;
            if (type == PVELevelType::MasterRoad && tier == 1) AddArrows(*level);
            pools[{static_cast<int>(type), tier}].push_back(difficulty);
            ids[{static_cast<int>(type), tier}].push_back(id);
            // This is a copy, so every field has to be set before it.
            shipped.push_back(*level);
        }
        levels::PVELevelTypeInfo_G typeInfo{static_cast<int>(type), {}};
        // A tier without levels still gets an entry, with an empty id list.
        for (int tier = 1; tier <= kTiers; ++tier)
            typeInfo.levelQualityInfos.push_back({tier, ids[{static_cast<int>(type), tier}]});
        tables.initialPVEInfo.levelTypeInfos.push_back(std::move(typeInfo));
    }
    // The pools from the easiest median to the hardest, each for an equal stretch of level
    // numbers; every third number steps back one pool, a breather.
    std::vector<std::pair<double, std::pair<int, int>>> ordered;
    for (const auto& [pool, values] : pools) {
        // The levels of such a pool are still written and listed under their type; what they lose
        // is a place among the level numbers.
        if (values.size() < 2) {
            std::printf("pool type %d tier %d has %zu level(s): too few to refresh; left out of the tables\n",
                        pool.first, pool.second, values.size());
            continue;
        }
        ordered.push_back({Median(values), pool});
    }
    if (ordered.empty()) {
        std::printf("no pool can fill the tables\n");
        return false;
    }
    // Pairs compare by median first, then by type and tier, so equal medians still give a fixed
    // order.
    std::sort(ordered.begin(), ordered.end());
    for (int n = 0; n < levelNumbers; ++n) {
        // Multiplying before dividing spreads the pools evenly. With 12 pools over 30 numbers, n =
        // 5 gives 60 / 30 = 2, and the breather below makes it 1; the last number, n = 29, gives
        // 11 and steps back to 10.
        std::size_t at =
            static_cast<std::size_t>(n) * ordered.size() / static_cast<std::size_t>(levelNumbers);
        if (n % 3 == 2 && at > 0) --at;
        const auto& pool = ordered[at].second;
        tables.levelRandomInfos.push_back({pool.first, pool.second});
        std::printf("level %2d: %s tier %d, median difficulty %.2f\n", n + 1,
                    levels::LevelTypeName(static_cast<PVELevelType>(pool.first)), pool.second,
                    ordered[at].first);
    }
    fs::path folder = root / "Configs/PVEPooInfos";
    // Old files go first because the new set may use fewer or different ids, and a leftover
    // PoolInfo_ file would still be taken for a shipped level by levelcheck.
    RemoveShippedLevels(folder);
    for (const auto& level : shipped) {
        if (!levels::WriteLevelFile(level.id, level)) return false;
    }
    tables.initialPVEInfo.currentLevelNumber = 1;
    if (!levels::WriteJsonFile(root / (std::string(levels::PVEConfig_G::RESOURCE) + ".json"),
                               ToJsonText(tables))) {
        return false;
    }
    std::printf("assembled %zu levels over %d level numbers\n", shipped.size(), levelNumbers);
    return true;
}

}  // namespace banked::levelgen
