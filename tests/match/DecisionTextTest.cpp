// A ruling in words: the lines a decision gives, and every key they use in both languages, with
// a {0} exactly where a player's name goes.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "match/rules/DecisionText.h"

namespace banked::match {
namespace {

using H = BallInHand;

// Checks the step from a referee's decision to the text a player reads. The table pairs decisions
// with the exact lines DecisionText must give for them. Those same lines, joined with the keys of
// each foul and frame end, are then looked up in the localization files, so a case added to the
// table is also checked for its translations. A line carries a key and a player, and the player
// decides whether the text needs a placeholder.
struct TextCase {
    const char* name;
    RefereeDecision decision;
    std::vector<DecisionLine> want;
};

// GoogleTest finds this overload by the type's namespace and prints the case's name instead of its
// bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Fields left out of a decision keep their defaults. Lines come in a fixed order: the foul, then
// what happened to the balls or the frame, then who plays next or who won. groups is indexed by
// player, so with {Solids, Stripes} shooter 1 takes stripes. Once the frame has ended, the
// winner's line stands in place of a turn line.
const TextCase kTexts[] = {
    {"scratch_gives_ball_in_hand_to_the_other_player",
     {.shooter = 0, .foul = Foul::CuePocketed, .nextShooter = 1, .ballInHand = H::Anywhere},
     {{"Match/Foul_CuePocketed", kNoPlayer}, {"Match/BallInHand", 1}}},
    {"rerack_names_the_new_breaker",
     {.shooter = 1, .breakShot = true, .rerack = true, .nextShooter = 0, .ballInHand = H::BehindHeadString},
     {{"Match/Rerack", kNoPlayer}, {"Match/Breaks", 0}}},
    {"scratch_on_the_break_spots_the_eight_and_hands_over_behind_the_line",
     {.shooter = 0,
      .breakShot = true,
      .foul = Foul::CuePocketed,
      .nextShooter = 1,
      .ballInHand = H::BehindHeadString,
      .respots = {8}},
     {{"Match/Foul_CuePocketed", kNoPlayer},
      {"Match/EightSpotted", kNoPlayer},
      {"Match/BallInHandBehindHeadString", 1}}},
    {"groups_assigned_to_the_shooter",
     {.shooter = 1,
      .turnKept = true,
      .nextShooter = 1,
      .groups = {BallGroup::Solids, BallGroup::Stripes},
      .groupsAssigned = true},
     {{"Match/TakesStripes", 1}, {"Match/ShootsAgain", 1}}},
    {"a_legal_miss_passes_the_turn", {.shooter = 0, .nextShooter = 1}, {{"Match/Turn", 1}}},
    {"a_foul_on_the_eight_loses",
     {.shooter = 0,
      .foul = Foul::WrongBallFirst,
      .nextShooter = 1,
      .frameEnd = FrameEnd::FoulOnEight,
      .winner = 1},
     {{"Match/Foul_WrongBallFirst", kNoPlayer}, {"Match/End_FoulOnEight", kNoPlayer}, {"Match/Wins", 1}}},
    {"the_eight_in_the_called_pocket_wins",
     {.shooter = 1, .nextShooter = 1, .frameEnd = FrameEnd::EightPotted, .winner = 1},
     {{"Match/End_EightPotted", kNoPlayer}, {"Match/Wins", 1}}},
};

class DecisionTexts : public testing::TestWithParam<TextCase> {};

TEST_P(DecisionTexts, Lines) { EXPECT_EQ(DecisionText(GetParam().decision), GetParam().want); }

INSTANTIATE_TEST_SUITE_P(Cases, DecisionTexts, testing::ValuesIn(kTexts),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             return std::string(info.param.name);
                         });

// Parsing throws if the file can't be read as JSON, and at throws if it has no terms, so a missing
// language fails the test instead of passing with nothing checked.
nlohmann::json Terms(const std::string& language) {
    std::ifstream in(std::string(BANKED_RESOURCES_DIR) + "/Localization/" + language + ".json");
    return nlohmann::json::parse(in).at("terms");
}

// Every line any ruling can give: each foul and each end, and the lines of the cases above.
std::vector<DecisionLine> EveryLine() {
    std::vector<DecisionLine> lines;
    // Walks the enum by number, so the values between the two bounds must be contiguous, and a
    // foul added after the last bound needs the bound moved.
    for (int f = static_cast<int>(Foul::CuePocketed); f <= static_cast<int>(Foul::BallOffTable); ++f)
        lines.push_back({FoulKey(static_cast<Foul>(f)), kNoPlayer});
    for (int e = static_cast<int>(FrameEnd::EightPotted); e <= static_cast<int>(FrameEnd::EightOffTable); ++e)
        lines.push_back({FrameEndKey(static_cast<FrameEnd>(e)), kNoPlayer});
    for (const auto& c : kTexts) lines.insert(lines.end(), c.want.begin(), c.want.end());
    // The table only has a shooter taking stripes, so the solids line is added by hand. Any real
    // player would do; it only marks that a name is expected.
    lines.push_back({"Match/TakesSolids", 0});
    return lines;
}

class DecisionTerms : public testing::TestWithParam<const char*> {};

TEST_P(DecisionTerms, EveryKeyHasItsText) {
    const nlohmann::json terms = Terms(GetParam());
    for (const auto& line : EveryLine()) {
        SCOPED_TRACE(line.key);
        ASSERT_EQ(line.key.rfind("Match/", 0), 0u);
        const auto& group = terms.at("Match");
        // Drops the six characters of the prefix checked above: Match/Wins becomes Wins.
        const std::string term = line.key.substr(6);
        ASSERT_TRUE(group.contains(term));
        const std::string text = group.at(term).get<std::string>();
        EXPECT_FALSE(text.empty());
        // Holds in both directions: a missing placeholder would lose the name, and a stray one
        // would be shown as it is.
        EXPECT_EQ(text.find("{0}") != std::string::npos, line.player != kNoPlayer) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DecisionTerms, testing::Values("en", "zh-CN"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names can't contain the hyphen of zh-CN. Every language not
                             // starting with e gets the name zh, so a third one needs its own
                             // branch to keep names unique.
                             return std::string(info.param[0] == 'e' ? "en" : "zh");
                         });

}  // namespace
}  // namespace banked::match
