/*
 * Joins the progress tables to the measured figures of the levels and judges the result as one
 * course. CourseLevels loads the facts needed of each level; the constructor then turns every
 * entry of levelRandomInfos into a Step with its pool's ids and the spread of their difficulty.
 * The checks and the printout read those steps and the level map without changing them, so they
 * can be called in any order. An id may be listed in a pool and still be absent from the map, and
 * lookups have to allow for that.
 */
#include "tools/levelcheck/CourseView.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "levels/model/PVEEnums.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/solve/ShotGrid.h"

namespace banked::levels {
namespace {

// Rounds for display only. The checks compare the unrounded values, so a dip of 0.304 fails
// although it prints as 0.30.
std::string Figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Taking a set gives sorted names without repeats, so the same faults print the same line on every
// run.
std::string Join(const std::set<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

std::string PoolLabel(int typeNumber, int quality, const std::string& kind) {
    return std::to_string(typeNumber) + "/" + std::to_string(quality) + (kind.empty() ? "" : "/" + kind);
}

std::map<std::string, CourseLevel> CourseLevels(const std::vector<std::string>& ids) {
    std::map<std::string, CourseLevel> levels;
    for (const auto& id : ids) {
        auto level = PVEPoolInfo::Load(id);
        // Skipped before levels[id] creates an entry, so the constructor finds nothing for this id
        // and counts it as unknown, not as unmeasured.
        if (!level) continue;
        CourseLevel& entry = levels[id];
        entry.kind = level->shotKind;
        entry.typeNumber = level->typeNumber;
        entry.shots = static_cast<int>(level->roundInfos.size());
        entry.measured = !level->roundWinShares.empty();
        // The 0 is a placeholder, not an easy level. Readers must test measured first, or it would
        // drag a pool's median down.
        entry.difficulty = entry.measured ? DifficultyOf(level->winShare) : 0;
    }
    return levels;
}

CourseView::CourseView(PVEConfig_G tables, std::map<std::string, CourseLevel> levels)
    : tables_(std::move(tables)), levels_(std::move(levels)) {
    // The parameters have been moved from by now, so the body must work on tables_ and levels_.
    for (std::size_t n = 0; n < tables_.levelRandomInfos.size(); ++n) {
        Step step;
        step.levelNumber = static_cast<int>(n) + 1;
        step.entry = tables_.levelRandomInfos[n];
        const PVELevelQualityInfo_G* pool = FindPool(tables_.initialPVEInfo, step.entry);
        step.poolFound = pool != nullptr;
        std::vector<double> values;
        if (pool) {
            // Copied as the tables list them, repeats included: an id listed twice counts twice in
            // the median.
            step.ids = pool->levelIds;
            for (const auto& id : pool->levelIds) {
                auto at = levels_.find(id);
                if (at == levels_.end()) {
                    ++step.unknown;
                } else if (!at->second.measured) {
                    ++step.unmeasured;
                } else {
                    values.push_back(at->second.difficulty);
                }
            }
        }
        // An empty list leaves measured at 0, which the later code takes to mean that lowest,
        // median and highest hold nothing.
        if (!values.empty()) {
            std::sort(values.begin(), values.end());
            const std::size_t size = values.size();
            step.measured = static_cast<int>(size);
            step.lowest = values.front();
            step.highest = values.back();
            // An even count takes the mean of the middle two: 1.2, 1.5, 2.0, 2.6 gives (1.5 + 2.0)
            // / 2 = 1.75. An odd count takes the middle value itself.
            step.median = size % 2 ? values[size / 2] : (values[size / 2 - 1] + values[size / 2]) / 2;
        }
        steps_.push_back(std::move(step));
    }
}

std::vector<std::string> CourseView::Problems() const {
    std::vector<std::string> problems = PoolProblems();
    for (auto& line : CurveProblems()) problems.push_back(std::move(line));
    return problems;
}

// Each pool drawn from holds one type, one kind (the one it names) and one number of shots.
std::vector<std::string> CourseView::PoolProblems() const {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (const Step& step : steps_) {
        const PVELevelRandomInfo& e = step.entry;
        const std::string label = PoolLabel(e.levelTypeNumber, e.quality, e.kind);
        // Several level numbers may draw from one pool. The label serves as its key, so the pool
        // is examined at its first number and passed over afterwards.
        if (!step.poolFound || !seen.insert(label).second) continue;  // a missing pool is the tables' fault
        std::set<std::string> otherType, otherKind;
        std::map<int, std::set<std::string>> byShots;
        for (const auto& id : step.ids) {
            auto at = levels_.find(id);
            if (at == levels_.end()) continue;  // not shipped: the tables' check names it
            const CourseLevel& level = at->second;
            if (level.typeNumber != e.levelTypeNumber) otherType.insert(id);
            // A pool that names no kind accepts levels of any kind; type and number of shots are
            // still compared.
            if (!e.kind.empty() && level.kind != e.kind) otherKind.insert(id + " (" + level.kind + ")");
            byShots[level.shots].insert(id);
        }
        if (!otherType.empty())
            problems.push_back("pool " + label + " holds levels of another type: " + Join(otherType));
        if (!otherKind.empty())
            problems.push_back("pool " + label + " holds levels of another kind: " + Join(otherKind));
        // Each key is one number of shots, so a second key means a mix. Levels A and B with one
        // shot and C with two give "1-shot A, B; 2-shot C".
        if (byShots.size() > 1) {
            std::string mix;
            for (const auto& [shots, ids] : byShots)
                mix += (mix.empty() ? "" : "; ") + std::to_string(shots) + "-shot " + Join(ids);
            problems.push_back("pool " + label + " mixes levels of different numbers of shots: " + mix);
        }
    }
    return problems;
}

// The median of each number against the one before it.
std::vector<std::string> CourseView::CurveProblems() const {
    std::vector<std::string> problems;
    // Null when there is nothing to compare with: at the start and after a number without measured
    // levels. The first measured number after such a gap is therefore not held against the one
    // before it.
    const Step* previous = nullptr;
    for (const Step& step : steps_) {
        const std::string number = "level number " + std::to_string(step.levelNumber);
        // Reports a pool that has levels but no figures. A missing or empty pool falls through to
        // the next test and ends the chain silently, since the table check in levelcheck.cpp
        // reports it.
        if (step.poolFound && !step.ids.empty() && step.measured == 0) {
            problems.push_back(number + " draws from a pool without a measured difficulty");
            previous = nullptr;
            continue;
        }
        if (step.measured == 0) {
            previous = nullptr;
            continue;
        }
        if (previous) {
            // Negative when the course gets easier. Medians 2.00 then 1.75 give -0.25, within the
            // allowed dip; 2.00 then 1.60 give -0.40 and a "0.40 lower" line.
            const double change = step.median - previous->median;
            const std::string against = " than number " + std::to_string(previous->levelNumber) + "'s " +
                                        Figure(previous->median) + ")";
            // The 1e-9 absorbs floating-point error at the limit: 1.0 - 1.3 comes out slightly
            // below -0.3 and would otherwise fail.
            if (change < -kLargestDip - 1e-9)
                problems.push_back(number + " dips too far: median " + Figure(step.median) + " (" +
                                   Figure(-change) + " lower" + against);
            if (change > kLargestRise + 1e-9)
                problems.push_back(number + " rises too far: median " + Figure(step.median) + " (" +
                                   Figure(change) + " higher" + against);
        }
        previous = &step;
    }
    return problems;
}

void CourseView::Print() const {
    std::printf("\nlevel numbers: what a player meets (the pool each number draws from, its difficulty)\n");
    std::printf("%-4s %-28s %-6s %-13s %-7s %-6s\n", "no.", "pool", "levels", "range", "median", "step");
    const Step* previous = nullptr;
    // The extremes start at 0 with level number 0, so a course that never dips prints 0.00 and
    // names no number.
    double largestDip = 0, largestRise = 0, worstJump = 0;
    int dipAt = 0, riseAt = 0, jumpAt = 0;
    for (const Step& s : steps_) {
        const std::string label = PoolLabel(s.entry.levelTypeNumber, s.entry.quality, s.entry.kind);
        std::string range = "-", median = "-", change = "";
        if (s.measured) {
            range = Figure(s.lowest) + " .. " + Figure(s.highest);
            median = Figure(s.median);
        }
        if (s.measured && previous) {
            const double d = s.median - previous->median;
            // Figure already writes the minus sign, so only the plus has to be added.
            change = (d >= 0 ? "+" : "") + Figure(d);
            if (-d > largestDip) largestDip = -d, dipAt = s.levelNumber;
            if (d > largestRise) largestRise = d, riseAt = s.levelNumber;
            // The hardest level of this number after the easiest of the one before.
            if (s.highest - previous->lowest > worstJump)
                worstJump = s.highest - previous->lowest, jumpAt = s.levelNumber;
        }
        std::printf("%-4d %-28s %-6zu %-13s %-7s %-6s%s\n", s.levelNumber, label.c_str(), s.ids.size(),
                    range.c_str(), median.c_str(), change.c_str(),
                    s.unmeasured || s.unknown ? " (some levels unmeasured)" : "");
        // As in CurveProblems, an unmeasured number breaks the chain, and the row after it shows
        // no step. The pointer stays valid because steps_ is not changed here.
        previous = s.measured ? &s : nullptr;
    }
    // The ids of every step are gathered first, because a level is undrawn only if no number at
    // all draws it. Levels that could not be read are not in levels_ and so are not listed.
    std::set<std::string> drawn, undrawn;
    for (const Step& s : steps_) drawn.insert(s.ids.begin(), s.ids.end());
    for (const auto& [id, level] : levels_) {
        if (!drawn.count(id)) undrawn.insert(id);
    }
    if (!undrawn.empty())
        std::printf("%zu level(s) in no level number's pool, which no player meets: %s\n", undrawn.size(),
                    Join(undrawn).c_str());
    auto at = [](int number) { return number ? " (number " + std::to_string(number) + ")" : std::string(); };
    std::printf(
        "course: %zu level numbers; largest dip of a median %.2f%s, largest rise %.2f%s; the hardest level "
        "of a number is at most %.2f above the easiest of the number before%s\n",
        steps_.size(), largestDip, at(dipAt).c_str(), largestRise, at(riseAt).c_str(), worstJump,
        at(jumpAt).c_str());
}

}  // namespace banked::levels
