/*
 * Holds a level's recorded measures against the given limits and words each shortfall as a
 * message; an empty list means none was found. CourseProblems first makes sure there is one
 * measure per recorded round, then looks at what the level's shot kind promises, then at each
 * round's window and its hand-over to the next. NamedShotOf translates the shot kind into either
 * shot kinds or a spin, which decides which share is tested.
 */
#include "tools/levelcheck/CourseChecks.h"

#include <cstdio>
#include <map>

namespace banked::levels {
namespace {

// Rounds to a whole percent for the message only. The tests use the exact share, so 0.496 against
// a limit of 0.5 is reported as 50% under 50%.
std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100);
    return text;
}

std::string Round(std::size_t index) { return "round " + std::to_string(index + 1); }

}  // namespace

// Each entry fills either the accepted kinds or the spin, never both, so a level gets one of the
// two named checks. A name that isn't in the table gives nothing, and both are skipped.
std::optional<NamedShot> NamedShotOf(const std::string& shotKind) {
    static const std::map<std::string, NamedShot> named = {
        {"StraightPot", {{"StraightPot"}, ""}},
        {"ThickCut", {{"ThickCut"}, ""}},
        {"HalfBallCut", {{"HalfBallCut"}, ""}},
        // A thin-cut level asks for a cut of 30 degrees or more: the half-ball and the thin bands
        // together, as a bank level takes a double bank; a half-ball level is not a thin cut's.
        {"ThinCut", {{"HalfBallCut", "ThinCut"}, ""}},
        // A double bank is a bank too, and a kick-bank a kick; a bank level is not a double bank's.
        {"Bank", {{"Bank", "DoubleBank"}, ""}},
        {"DoubleBank", {{"DoubleBank"}, ""}},
        {"Kick", {{"Kick", "KickBank"}, ""}},
        {"KickBank", {{"KickBank"}, ""}},
        {"Combination", {{"Combination", "ThreeBallCombination"}, ""}},
        {"ThreeBallCombination", {{"ThreeBallCombination"}, ""}},
        {"CombinationThree", {{"ThreeBallCombination"}, ""}},
        {"Kiss", {{"Kiss"}, ""}},
        {"Carom", {{"Carom"}, ""}},
        {"PositionStun", {{}, "Centre"}},
        {"PositionDraw", {{}, "Draw"}},
        {"PositionFollow", {{}, "Follow"}},
        {"PositionSide", {{}, "Side"}},
    };
    auto it = named.find(shotKind);
    if (it == named.end()) return std::nullopt;
    return it->second;
}

// Adds up the accepted kinds within a round, then averages over the rounds with equal weight. For
// a Bank level with Bank 0.3 and DoubleBank 0.1 in round 1 and Bank 0.6 in round 2, that is 1.0 /
// 2 = 0.5. A kind absent from a round adds nothing.
std::optional<double> NamedKindShare(const PVEPoolInfo& level) {
    auto named = NamedShotOf(level.shotKind);
    if (!named || named->kinds.empty() || level.roundMeasures.empty()) return std::nullopt;
    double sum = 0;
    for (const auto& round : level.roundMeasures) {
        for (const auto& kind : named->kinds) {
            auto it = round.kindShares.find(kind);
            if (it != round.kindShares.end()) sum += it->second;
        }
    }
    return sum / static_cast<double>(level.roundMeasures.size());
}

double SpinShare(const PVERoundMeasure& round, const std::string& spin) {
    auto share = [&](const char* name) {
        auto it = round.spinShares.find(name);
        return it == round.spinShares.end() ? 0.0 : it->second;
    };
    // Stun is counted as centre here, so PositionStun, which maps to "Centre", is met by either.
    if (spin == "Centre") return share("Centre") + share("Stun");
    return share(spin.c_str());
}

std::vector<std::string> CourseProblems(const PVEPoolInfo& level, const CourseLimits& limits) {
    std::vector<std::string> problems;
    const auto& rounds = level.roundMeasures;
    // Returning here is what allows rounds[0] to be read further down.
    if (rounds.empty() || rounds.size() != level.roundInfos.size()) {
        problems.push_back("carries no measures of its " + std::to_string(level.roundInfos.size()) +
                           " recorded round(s) (levelsolve --measure --write " + level.id + ")");
        return problems;
    }
    if (auto share = NamedKindShare(level); share && *share < limits.namedKindShare) {
        problems.push_back("named kind " + level.shotKind + " gives " + Percent(*share) +
                           " of the winning grid shots, under " + Percent(limits.namedKindShare));
    }
    // Spin is judged on round 1 alone, unlike the kind share, which covers all rounds.
    if (auto named = NamedShotOf(level.shotKind); named && !named->spin.empty()) {
        const double spin = SpinShare(rounds[0], named->spin);
        if (spin < limits.namedSpinShare) {
            problems.push_back("named spin " + named->spin + " gives " + Percent(spin) +
                               " of round 1's winning grid shots, under " + Percent(limits.namedSpinShare));
        }
        // For draw, follow and side levels, plain centre-ball shots must also stay rare. This is
        // independent of the test above, so one level can get both messages. Here reaching the
        // limit already counts as a problem, while the minimum shares may be met exactly.
        const double centre = SpinShare(rounds[0], "Centre");
        if (named->spin != "Centre" && centre >= limits.centreShareMost) {
            problems.push_back("a centre-ball shot gives " + Percent(centre) +
                               " of round 1's winning grid shots, " + Percent(limits.centreShareMost) +
                               " or more");
        }
    }
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const auto& m = rounds[r];
        if (!m.windowHolds) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "%s's recorded shot does not win over the whole window (it holds +-%.2f degree "
                          "and +-%.0f%% of force)",
                          Round(r).c_str(), m.aimWindowDegrees, m.forceWindowPercent);
            problems.push_back(text);
        }
        // nextRoundShare is stored with this round but describes the following one, so it is
        // compared with that round's winShare. With a ratio of 0.5 and a winShare of 0.02,
        // anything under 0.01 is reported. The index test comes first so that the last round never
        // reads past the end.
        if (r + 1 < rounds.size() && m.nextRoundShare < limits.nextRoundRatio * rounds[r + 1].winShare) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "from the edge of %s's window round %zu has a share of %.6f, under %.0f%% of the "
                          "recorded path's %.6f",
                          Round(r).c_str(), r + 2, m.nextRoundShare, limits.nextRoundRatio * 100,
                          rounds[r + 1].winShare);
            problems.push_back(text);
        }
    }
    return problems;
}

}  // namespace banked::levels
