#include "tools/levelcheck/LevelReport.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEEnums.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/solve/ShotGrid.h"

namespace banked::levels {
namespace {

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

void LevelReport::Add(const std::string& levelId, const LevelCheckResult& check) {
    Row row;
    row.id = levelId;
    row.clean = check.clean;
    row.proven = check.Ok();
    if (auto level = PVEPoolInfo::Load(levelId)) {
        row.typeNumber = level->typeNumber;
        row.type = LevelTypeName(level->levelType());
        row.kind = level->shotKind.empty() ? "-" : level->shotKind;
        row.quality = level->quality;
        row.rounds = level->totalRoundCount;
        row.shots = static_cast<int>(level->roundInfos.size());
        row.measured = !level->roundWinShares.empty();
        row.share = level->winShare;
        row.difficulty = DifficultyOf(level->winShare);
    }
    rows_.push_back(row);
}

void LevelReport::Print() const {
    std::printf("\n%-8s %-14s %-5s %-6s %-5s %-18s %-10s %-6s %-5s\n", "level", "type", "tier", "rounds",
                "shots", "kind", "share", "diff", "clean");
    for (const Row& r : rows_) {
        std::printf("%-8s %-14s %-5d %-6d %-5d %-18s %-10.6f %-6s %-5s\n", r.id.c_str(), r.type.c_str(),
                    r.quality, r.rounds, r.shots, r.kind.c_str(), r.share,
                    r.measured ? std::to_string(r.difficulty).substr(0, 4).c_str() : "-",
                    r.clean ? "yes" : "NO");
    }
    std::printf(
        "\ndifficulty = -log10 of the share of the fixed grid of %zu shots that wins (product over rounds)\n",
        ShotGrid::Shots().size());
    std::map<std::string, std::map<int, std::vector<double>>> perType;
    std::map<int, std::vector<double>> perTier;
    int multi = 0, unmeasured = 0;
    for (const Row& r : rows_) {
        auto& values = perType[r.type][r.quality];
        if (r.measured) {
            values.push_back(r.difficulty);
            perTier[r.quality].push_back(r.difficulty);
        } else {
            ++unmeasured;
        }
        multi += r.shots >= 2;
    }
    for (const auto& [type, tiers] : perType) {
        std::printf("%s:\n", type.c_str());
        double previousTop = -1;
        for (const auto& [tier, values] : tiers) {
            if (values.empty()) continue;
            auto [lo, hi] = std::minmax_element(values.begin(), values.end());
            std::printf("  tier %d: %2zu levels, difficulty %.2f .. %.2f, median %.2f", tier, values.size(),
                        *lo, *hi, Median(values));
            if (previousTop >= 0) std::printf("; boundary at %.2f", (previousTop + *lo) / 2);
            std::printf("\n");
            previousTop = *hi;
        }
    }
    for (const auto& [tier, values] : perTier) {
        auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        std::printf("all types, tier %d: %zu levels, difficulty %.2f .. %.2f, median %.2f\n", tier,
                    values.size(), *lo, *hi, Median(values));
    }
    if (unmeasured) std::printf("%d level(s) carry no measured difficulty\n", unmeasured);
    std::printf("%d of %zu levels (%.0f%%) need two or more shots\n", multi, rows_.size(),
                rows_.empty() ? 0.0 : 100.0 * multi / static_cast<double>(rows_.size()));
}

}  // namespace banked::levels
