/*
 * Gathers one row per checked level and turns the rows into console tables, a count of failing
 * levels and a JSON document. Add is the only method that writes rows_: it joins the checker's
 * verdict to the measures stored with the level and to the course checks. The other methods only
 * read the rows, so all levels must be added before anything is printed or written. Rows keep the
 * order in which they were added. No shot is played here; the figures are stored ones or are
 * derived from them.
 */
#include "tools/levelcheck/LevelReport.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/Log.h"
#include "levels/model/LevelFile.h"

#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEEnums.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/solve/ShotGrid.h"
#include "tools/levelcheck/CourseChecks.h"

namespace banked::levels {
namespace {

// The largest shares of a map, as "Kick 43 Bank 20 StraightPot 19" (percent), at most `count`.
std::string Leading(const std::map<std::string, double>& shares, std::size_t count) {
    // The map hands over its entries in name order and the stable sort keeps that order among
    // equal shares, so ties always print the same way.
    std::vector<std::pair<std::string, double>> sorted(shares.begin(), shares.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (std::size_t i = 0; i < sorted.size() && i < count; ++i) {
        // Adding 0.5 before the cast rounds to the nearest percent: 0.426 becomes 43.1 and prints
        // 43. Each share is rounded by itself, so the printed figures need not add up to 100.
        text += (text.empty() ? "" : " ") + sorted[i].first + " " +
                std::to_string(static_cast<int>(sorted[i].second * 100 + 0.5));
    }
    return text.empty() ? "-" : text;
}

// Takes a copy because it sorts, while callers pass lists they hold as const. The empty case must
// leave early: with n = 0 the index n / 2 - 1 would wrap around.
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
    // A level that does not load still gets its row, with the id, the checker's verdict and the
    // defaults of Row. It then appears in the tables as unmeasured.
    if (auto level = PVEPoolInfo::Load(levelId)) {
        row.typeNumber = level->typeNumber;
        row.type = LevelTypeName(level->levelType());
        // The dash replaces an empty kind everywhere, so PrintKinds groups such levels under "-"
        // and the JSON carries "-" as well.
        row.kind = level->shotKind.empty() ? "-" : level->shotKind;
        row.quality = level->quality;
        row.rounds = level->totalRoundCount;
        row.shots = static_cast<int>(level->roundInfos.size());
        row.measured = !level->roundWinShares.empty();
        row.share = level->winShare;
        // Computed even when nothing was measured, so this value means something only together
        // with row.measured.
        row.difficulty = DifficultyOf(level->winShare);
        row.measures = level->roundMeasures;
        for (const auto& round : level->roundInfos)
            row.powers.push_back(static_cast<double>(round.hitInfo.force) / core::PoolDefine::MAXPOWER);
        // Without a named kind namedShare stays at -1, which no real share can be; the output code
        // tests for below 0.
        if (auto named = NamedKindShare(*level)) row.namedShare = *named;
        row.problems = CourseProblems(*level);
    }
    rows_.push_back(row);
}

void LevelReport::Print() const {
    std::printf("\n%-8s %-14s %-5s %-6s %-5s %-18s %-10s %-6s %-5s\n", "level", "type", "tier", "rounds",
                "shots", "kind", "share", "diff", "clean");
    for (const Row& r : rows_) {
        // The difficulty is cut to four characters, not rounded: 2.345678 shows as 2.34 here but
        // as 2.35 in the tier lines, which use %.2f. The temporary string lives until the printf
        // call ends.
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
        // Looked up before the test, so a type without measured levels still gets its heading
        // below. perTier gains a list only together with a value, so its lists are never empty and
        // the last loop can dereference minmax_element without a check.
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
        // Below any real difficulty, so it marks that no tier has been printed yet for this type.
        double previousTop = -1;
        for (const auto& [tier, values] : tiers) {
            if (values.empty()) continue;
            auto [lo, hi] = std::minmax_element(values.begin(), values.end());
            std::printf("  tier %d: %2zu levels, difficulty %.2f .. %.2f, median %.2f", tier, values.size(),
                        *lo, *hi, Median(values));
            // The midpoint between the hardest level of the last tier printed and the easiest of
            // this one: 1.80 and 2.20 give 2.00. Tiers may overlap, and 2.40 and 2.00 still give
            // 2.20, so a boundary does not prove that they are apart.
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

void LevelReport::PrintShots() const {
    std::printf(
        "\nwinning grid shots per level (percent of them; kinds over every round, spin of round 1), the\n"
        "least window of its recorded shots, and the next round's share from a window's edge over the "
        "path's:\n");
    std::printf("%-8s %-5s %-20s %-6s %-44s %-30s %-5s %-13s %-5s %-6s %s\n", "level", "tier", "named",
                "named%", "kinds", "spin", "cut", "window", "next", "checks", "recorded shots");
    for (const Row& r : rows_) {
        if (r.measures.empty()) {
            std::printf("%-8s %-5d %-20s not measured\n", r.id.c_str(), r.quality, r.kind.c_str());
            continue;
        }
        // The mean over rounds, where a kind missing from a round counts as 0: a share of 0.6 in
        // one round and none in the other of two gives 0.3.
        std::map<std::string, double> kinds;
        for (const auto& m : r.measures) {
            for (const auto& [name, share] : m.kindShares)
                kinds[name] += share / static_cast<double>(r.measures.size());
        }
        // The row has at least one measure, so both 1e9 values are replaced. next stays at -1 for
        // a level with a single round, which has no following round.
        double aim = 1e9, force = 1e9, next = -1;
        for (std::size_t i = 0; i < r.measures.size(); ++i) {
            const auto& m = r.measures[i];
            aim = std::min(aim, m.aimWindowDegrees);
            force = std::min(force, m.forceWindowPercent);
            if (i + 1 < r.measures.size()) {
                const double path = r.measures[i + 1].winShare;
                // Compares the round after a shot at the window's edge with the same round on the
                // recorded path: 0.03 against 0.04 gives 0.75. A path share of 0 counts as ratio
                // 0, which avoids the division and shows as the worst case.
                const double ratio = path > 0 ? m.nextRoundShare / path : 0;
                next = next < 0 ? ratio : std::min(next, ratio);
            }
        }
        char window[32], named[16], nextText[16], cut[16];
        std::snprintf(window, sizeof window, "+-%.2f +-%.0f%%", aim, force);
        // The format itself is chosen here. "-" contains no conversion, and printf functions
        // ignore surplus arguments, so the sentinel value is never printed.
        std::snprintf(named, sizeof named, r.namedShare < 0 ? "-" : "%.0f", r.namedShare * 100);
        std::snprintf(nextText, sizeof nextText, next < 0 ? "-" : "%.2f", next);
        // Cut angle and spins describe the first round only, unlike the kinds and windows, which
        // cover every round.
        std::snprintf(cut, sizeof cut, r.measures[0].cutDegrees > 0 ? "%.0f" : "-", r.measures[0].cutDegrees);
        std::printf("%-8s %-5d %-20s %-6s %-44s %-30s %-5s %-13s %-5s %s\n", r.id.c_str(), r.quality,
                    r.kind.c_str(), named, Leading(kinds, 3).c_str(),
                    Leading(r.measures[0].spinShares, 3).c_str(), cut, window, nextText,
                    r.problems.empty() ? "ok" : "FAIL");
    }
}

void LevelReport::PrintKinds() const {
    struct Named {
        int levels = 0, wonByIt = 0;
    };
    std::map<std::string, Named> named;
    std::map<std::string, int> kinds, spins;
    int recorded = 0;
    for (const Row& r : rows_) {
        Named& n = named[r.kind];
        ++n.levels;
        // Won by the shot it names: no kind or spin check among its failures.
        n.wonByIt += std::none_of(r.problems.begin(), r.problems.end(), [](const std::string& p) {
            // rfind(prefix, 0) == 0 means "starts with". These tests depend on the opening words
            // of the lines CourseProblems returns, so rewording them there changes this count and
            // needs the same change here.
            return p.rfind("named ", 0) == 0 || p.rfind("a centre-ball", 0) == 0 ||
                   p.rfind("carries no", 0) == 0;
        });
        // One recorded shot per measured round; levels without measures add nothing to these
        // totals, though they count in the table above.
        for (const auto& m : r.measures) {
            ++kinds[m.kind];
            ++spins[m.spin];
            ++recorded;
        }
    }
    std::printf("\nlevels per named kind (won by the shot they name / all):\n");
    for (const auto& [kind, n] : named) std::printf("  %-22s %3d / %3d\n", kind.c_str(), n.wonByIt, n.levels);
    std::printf("%d recorded shots by kind:", recorded);
    for (const auto& [kind, count] : kinds) std::printf(" %s %d", kind.c_str(), count);
    std::printf("\n%d recorded shots by spin:", recorded);
    for (const auto& [spin, count] : spins) std::printf(" %s %d", spin.c_str(), count);
    std::printf("\n");
}

int LevelReport::PrintCourseFailures() const {
    int failing = 0;
    for (const Row& r : rows_) {
        for (const auto& p : r.problems) std::printf("FAIL %s course: %s\n", r.id.c_str(), p.c_str());
        // Counts levels, not lines: a level with three problems prints three lines and adds 1. The
        // tool exits with status 1 when the sum is not 0.
        failing += !r.problems.empty();
    }
    return failing;
}

bool LevelReport::WriteJson(const std::filesystem::path& file) const {
    Json levels = Json::array();
    for (const Row& r : rows_) {
        Json level;
        level["id"] = r.id;
        level["type"] = r.type;
        level["typeNumber"] = r.typeNumber;
        level["tier"] = r.quality;
        level["shotKind"] = r.kind;
        level["rounds"] = r.rounds;
        level["shots"] = r.shots;
        level["proven"] = r.proven;
        level["clean"] = r.clean;
        level["measured"] = r.measured;
        level["winShare"] = r.share;
        // Written for unmeasured levels too, so a reader of the JSON has to look at "measured"
        // before using it.
        level["difficulty"] = r.difficulty;
        // The internal -1 becomes null, so other tools cannot average it in as if it were a share.
        level["namedKindShare"] = r.namedShare < 0 ? Json(nullptr) : Json(r.namedShare);
        level["powers"] = r.powers;
        level["roundMeasures"] = r.measures;
        level["problems"] = r.problems;
        levels.push_back(std::move(level));
    }
    Json document;
    // The size of the grid, stored because the shares are fractions of it.
    document["gridShots"] = ShotGrid::Shots().size();
    document["levels"] = std::move(levels);
    if (!WriteJsonFile(file, document.dump())) {
        LogError("LevelReport", "the report could not be written to " + file.string());
        return false;
    }
    return true;
}

}  // namespace banked::levels
