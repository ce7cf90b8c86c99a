// The checks a level's stored measures must pass, one passing and one failing level per check.
#include <gtest/gtest.h>

#include "tools/levelcheck/CourseChecks.h"

namespace banked::levels {
namespace {

// A round whose recorded shot holds its window, won by these kinds and spins.
PVERoundMeasure Round(std::map<std::string, double> kinds,
                      std::map<std::string, double> spins = {{"Centre", 1}}, double share = 0.01) {
    // The shares are fractions of one, and the kinds and the spins each add up to 1 in the cases
    // below. The default spin and win share let a case spell out only the measure it is about.
    PVERoundMeasure m;
    m.winShare = share;
    m.kindShares = std::move(kinds);
    m.spinShares = std::move(spins);
    // These window values are the same for each round, so a case about kinds or spins does not
    // also fail on its window. A case about the window spoils them afterwards.
    m.aimWindowDegrees = 0.2;
    m.forceWindowPercent = 10;
    m.windowHolds = true;
    return m;
}

// Builds a level that is consistent with itself: as many recorded rounds as measures, and each
// round but the last leading to the next at that round's full win share. A case then fails only
// through the shares it passes in or the field it spoils.
PVEPoolInfo Level(const std::string& shotKind, std::vector<PVERoundMeasure> rounds) {
    PVEPoolInfo level;
    level.id = "L1";
    level.shotKind = shotKind;
    level.roundInfos.resize(rounds.size());
    // With win shares 0.02 and 0.04, round 1 gets a next-round share of 0.04. The last round has
    // no successor and keeps its default. Writing i + 1 < size rather than i < size - 1 keeps an
    // empty list from wrapping the unsigned size. This has to run before the measures are moved
    // away.
    for (std::size_t i = 0; i + 1 < rounds.size(); ++i) rounds[i].nextRoundShare = rounds[i + 1].winShare;
    level.roundMeasures = std::move(rounds);
    return level;
}

struct CheckCase {
    const char* name;
    PVEPoolInfo level;
    const char* problem;  // a part of the one problem expected; empty: none
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it, a struct it cannot print is dumped as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CourseCheck : public ::testing::TestWithParam<CheckCase> {};

// A failing case must bring up exactly one problem, so a level that trips a second check fails
// here even when the expected text is among its problems.
TEST_P(CourseCheck, FailsOnlyWhatFallsShort) {
    auto problems = CourseProblems(GetParam().level);
    if (std::string(GetParam().problem).empty()) {
        // The streamed message is evaluated only when the expectation fails, so problems[0] is not
        // read from an empty list.
        EXPECT_TRUE(problems.empty()) << problems[0];
        return;
    }
    // On a mismatch the list is either empty or holds at least two, so problems[1] exists whenever
    // it is printed. The assertion also guards the problems[0] below.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems[1]);
    EXPECT_NE(problems[0].find(GetParam().problem), std::string::npos) << problems[0];
}

// Takes the level by value, so the shared kTwoRounds stays intact for the other cases.
PVEPoolInfo Spoiled(PVEPoolInfo level, const std::function<void(PVEPoolInfo&)>& spoil) {
    spoil(level);
    return level;
}

// Its shot kind asks for no kind or spin, which leaves the window, next-round and measure-count
// checks to be tried alone.
const PVEPoolInfo kTwoRounds = Level("PositionNext", {Round({{"ThickCut", 1}}, {{"Centre", 1}}, 0.02),
                                                      Round({{"Bank", 1}}, {{"Centre", 1}}, 0.04)});

INSTANTIATE_TEST_SUITE_P(
    Levels, CourseCheck,
    ::testing::Values(
        CheckCase{"NamedKindWins",
                  Level("Bank", {Round({{"Bank", 0.5}, {"DoubleBank", 0.1}, {"Kick", 0.4}})}), ""},
        CheckCase{"NamedKindShort", Level("Bank", {Round({{"Bank", 0.59}, {"Kick", 0.41}})}),
                  "named kind Bank gives 59%"},
        // Over two rounds the mean counts: 80 % and 30 % is 55 %.
        CheckCase{
            "NamedKindShortOverTheRounds",
            Level("Carom", {Round({{"Carom", 0.8}, {"Kick", 0.2}}), Round({{"Carom", 0.3}, {"Kiss", 0.7}})}),
            "named kind Carom gives 55%"},
        CheckCase{"TwoBallsDoNotMakeAThreeBallCombination",
                  Level("CombinationThree", {Round({{"Combination", 0.5}, {"ThreeBallCombination", 0.5}})}),
                  "named kind CombinationThree gives 50%"},
        CheckCase{"ABankDoesNotMakeADoubleBank",
                  Level("DoubleBank", {Round({{"Bank", 0.7}, {"DoubleBank", 0.3}})}),
                  "named kind DoubleBank gives 30%"},
        // A thin cut (30 degrees or more) is won by the half-ball and the thin bands together,
        // and the thick band does not count: 35 % and 30 % pass, 30 % and 25 % fall short.
        CheckCase{"HalfBallAndThinMakeAThinCut",
                  Level("ThinCut", {Round({{"HalfBallCut", 0.35}, {"ThinCut", 0.3}, {"ThickCut", 0.35}})}),
                  ""},
        CheckCase{"ThickCutsDoNotMakeAThinCut",
                  Level("ThinCut", {Round({{"HalfBallCut", 0.3}, {"ThinCut", 0.25}, {"ThickCut", 0.45}})}),
                  "named kind ThinCut gives 55%"},
        CheckCase{
            "ThinCutsDoNotMakeAHalfBallCut",
            Level("HalfBallCut", {Round({{"HalfBallCut", 0.35}, {"ThinCut", 0.3}, {"ThickCut", 0.35}})}),
            "named kind HalfBallCut gives 35%"},
        CheckCase{"DrawWins",
                  Level("PositionDraw",
                        {Round({{"ThickCut", 1}}, {{"Draw", 0.7}, {"Centre", 0.15}, {"Side", 0.15}})}),
                  ""},
        CheckCase{"DrawShort",
                  Level("PositionDraw", {Round({{"ThickCut", 1}}, {{"Draw", 0.55}, {"Side", 0.45}})}),
                  "named spin Draw gives 55%"},
        CheckCase{"FollowWonFromTheCentreToo",
                  Level("PositionFollow",
                        {Round({{"ThickCut", 1}},
                               {{"Follow", 0.65}, {"Centre", 0.1}, {"Stun", 0.1}, {"Side", 0.15}})}),
                  "a centre-ball shot gives 20%"},
        CheckCase{"StunFromTheCentre",
                  Level("PositionStun",
                        {Round({{"StraightPot", 1}}, {{"Stun", 0.4}, {"Centre", 0.25}, {"Draw", 0.35}})}),
                  ""},
        CheckCase{"StunShort",
                  Level("PositionStun",
                        {Round({{"StraightPot", 1}}, {{"Stun", 0.3}, {"Centre", 0.2}, {"Draw", 0.5}})}),
                  "named spin Centre gives 50%"},
        CheckCase{"NothingNamedNothingAsked", kTwoRounds, ""},
        CheckCase{"WindowDoesNotHold",
                  Spoiled(kTwoRounds,
                          [](PVEPoolInfo& l) {
                              // Index 1 is round 2 in the message, which counts from one.
                              l.roundMeasures[1].windowHolds = false;
                              // The message quotes this width, so the expected text has to change
                              // with it.
                              l.roundMeasures[1].aimWindowDegrees = 0.02;
                          }),
                  "round 2's recorded shot does not win over the whole window (it holds +-0.02 degree"},
        CheckCase{"NextRoundHalfOpen",
                  Spoiled(kTwoRounds, [](PVEPoolInfo& l) { l.roundMeasures[0].nextRoundShare = 0.02; }), ""},
        CheckCase{"NextRoundClosesFromTheWindow",
                  Spoiled(kTwoRounds, [](PVEPoolInfo& l) { l.roundMeasures[0].nextRoundShare = 0.019; }),
                  "from the edge of round 1's window round 2 has a share of 0.019000, under 50%"},
        CheckCase{"NotMeasured", Spoiled(kTwoRounds, [](PVEPoolInfo& l) { l.roundMeasures.clear(); }),
                  "carries no measures of its 2 recorded round(s)"},
        CheckCase{"MeasuredForAnotherRecording",
                  Spoiled(kTwoRounds, [](PVEPoolInfo& l) { l.roundInfos.resize(3); }),
                  "carries no measures of its 3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The spin is compared only when names is true; an empty one then means the level names a kind of
// shot but no spin.
struct NameCase {
    const char* shotKind;
    bool names;
    const char* spin;
};

class NamedShots : public ::testing::TestWithParam<NameCase> {};

TEST_P(NamedShots, KnowWhatTheLevelAsksFor) {
    auto named = NamedShotOf(GetParam().shotKind);
    // Stops the test on a mismatch, so the spin is read only from a result that was expected.
    ASSERT_EQ(named.has_value(), GetParam().names);
    if (named) EXPECT_EQ(named->spin, GetParam().spin);
}

// No name generator is given, so GoogleTest numbers these rows from 0, and inserting one renames
// the tests after it.
INSTANTIATE_TEST_SUITE_P(Levels, NamedShots,
                         ::testing::Values(NameCase{"StraightPot", true, ""},
                                           NameCase{"ThreeBallCombination", true, ""},
                                           NameCase{"PositionFollow", true, "Follow"},
                                           NameCase{"PositionSide", true, "Side"},
                                           NameCase{"ClearTwo", false, ""},
                                           NameCase{"SealedSequence", false, ""}, NameCase{"", false, ""}));

}  // namespace
}  // namespace banked::levels
