// The eight-ball referee on constructed shot outcomes: every rule of the break, the open table,
// the groups, the fouls and the eight, for both groups and both players.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "match/rules/Referee.h"

namespace banked::match {
namespace {

using G = BallGroup;
using H = BallInHand;

// The bits are indexed by ball number, so set() also puts ball 0, the cue ball, on the table.
TableBefore AllOn() {
    TableBefore t;
    t.onTable.set();
    return t;
}

// Every ball on the table but these.
TableBefore Without(std::initializer_list<int> gone) {
    TableBefore t = AllOn();
    for (int ball : gone) t.onTable.reset(static_cast<std::size_t>(ball));
    return t;
}

// With every solid gone before the shot, player 0 is on the eight: the eight is then the right
// ball to strike first, and a stripe is WrongBallFirst. What counts is the table before the shot:
// when the 7 and the 8 fall together from Without({1, 2, 3, 4, 5, 6}), the case expects
// EightEarly.
const TableBefore kSolidsCleared = Without({1, 2, 3, 4, 5, 6, 7});
const TableBefore kStripesCleared = Without({9, 10, 11, 12, 13, 14, 15});

// Relies on the defaults of MatchState: a new state is a break with open groups, so only the
// shooter has to be set.
MatchState Break(int shooter) {
    MatchState s;
    s.shooter = shooter;
    return s;
}

// Leaves the groups at their default, open, which is what lets a legally pocketed ball assign
// them. Cases about the head string pass inHand.
MatchState Open(int shooter, H inHand = H::None) {
    MatchState s;
    s.shooter = shooter;
    s.isBreak = false;
    s.ballInHand = inHand;
    return s;
}

// Player 0 on solids, player 1 on stripes.
MatchState Groups(int shooter, int calledPocket = kNoPocket) {
    // Built on Open so that isBreak is off. The groups are stored by player and not by shooter:
    // Groups(1) is the stripes player at the table, and the expected groups are still kP0Solids.
    MatchState s = Open(shooter);
    s.groups = {G::Solids, G::Stripes};
    // Stays kNoPocket when a case names no pocket; an eight potted on a cleared group is then
    // EightWrongPocket, as in eight_with_no_pocket_called.
    s.calledPocket = calledPocket;
    return s;
}

// Builds the events of one shot by hand. A first of -1 means that nothing was struck; a pocketing
// is a ball and then its pocket; cushions may repeat a ball or hold the cue ball. On a break {0,
// 3, 5, 9} counts as three, since 0 is the cue ball, and so does {3, 5, 9, 3, 5}, so both are
// racked again; {0, 3, 5, 9, 12} reaches the four that are needed.
ShotEvents Shot(int first, std::vector<Pocketing> pocketed = {}, std::vector<int> cushions = {},
                std::vector<int> offTable = {}) {
    ShotEvents e;
    e.firstBallStruck = first;
    // The list is in order of falling: on the open table {{13, 2}, {4, 3}} gives the shooter
    // stripes, because the 13 dropped before the 4.
    e.pocketed = std::move(pocketed);
    e.cushionsAfterContact = std::move(cushions);
    // Derived from the list so that the two cannot disagree: for {{5, 0}, {0, 2}} the flag stays
    // false at the 5 and turns true at ball 0.
    for (const auto& p : e.pocketed) e.cuePocketed = e.cuePocketed || p.ball == kCueBall;
    // A cue ball that leaves the table is listed here as 0 and leads to CueOffTable; an object
    // ball such as the 11 leads to BallOffTable and is spotted.
    e.offTable = std::move(offTable);
    // Set for every shot built here, so that a case about something else cannot trip over the head
    // string rule; NotCrossing turns it off.
    e.cueCrossedHeadString = true;
    return e;
}

// Wraps a finished Shot. The flag matters when the ball is in hand behind the head string, where
// not crossing first is a foul; with H::Anywhere the same flag leaves the shot legal.
ShotEvents NotCrossing(ShotEvents e) {
    e.cueCrossedHeadString = false;
    return e;
}

// Used only in failure texts. The switch has no default, so compilers that warn about unhandled
// enumerators point at a Foul added later; without a case it prints as "?".
const char* Name(Foul f) {
    switch (f) {
        case Foul::None:
            return "None";
        case Foul::CuePocketed:
            return "CuePocketed";
        case Foul::CueOffTable:
            return "CueOffTable";
        case Foul::NoBallStruck:
            return "NoBallStruck";
        case Foul::CueDidNotCrossHeadString:
            return "CueDidNotCrossHeadString";
        case Foul::EightStruckFirst:
            return "EightStruckFirst";
        case Foul::WrongBallFirst:
            return "WrongBallFirst";
        case Foul::NoCushionAfterContact:
            return "NoCushionAfterContact";
        case Foul::BallOffTable:
            return "BallOffTable";
    }
    return "?";
}

// Gives got and want the same shape on two lines, so that the differing word stands out. Enums
// other than the foul print as numbers, and flags print only when set, except the turn, which
// reads kept or passed. The test itself compares with ==, so a field left out here can fail a case
// whose two lines look equal.
std::string Describe(const RefereeDecision& d) {
    std::ostringstream s;
    s << "shooter " << d.shooter << (d.breakShot ? " break" : "") << " foul " << Name(d.foul)
      << (d.rerack ? " rerack" : "") << (d.turnKept ? " kept" : " passed") << " next " << d.nextShooter
      << " inHand " << static_cast<int>(d.ballInHand) << " groups " << static_cast<int>(d.groups[0]) << "/"
      << static_cast<int>(d.groups[1]) << (d.groupsAssigned ? " assigned" : "") << " respots [";
    for (int b : d.respots) s << b << " ";
    s << "] end " << static_cast<int>(d.frameEnd) << " winner " << d.winner;
    return s.str();
}

struct RuleCase {
    const char* name;
    TableBefore before;
    MatchState state;
    ShotEvents events;
    // Written with designated initializers, so fields that are not named keep their defaults, and
    // the comparison checks those too: {.shooter = 0, .nextShooter = 1} also demands no foul, no
    // respots, open groups, no ball in hand and no winner. The designators must follow the order
    // in which RefereeDecision declares its fields.
    RefereeDecision want;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class RefereeRules : public testing::TestWithParam<RuleCase> {};

TEST_P(RefereeRules, Decides) {
    const RuleCase& c = GetParam();
    // Judge takes the events before the state, the other way round from the fields of RuleCase.
    const RefereeDecision got = Judge(c.before, c.events, c.state);
    EXPECT_EQ(got, c.want) << "got  " << Describe(got) << "\nwant " << Describe(c.want);
}

constexpr std::array<G, 2> kOpen{G::Open, G::Open};
// Also the result when player 1 earns a group: pocketing the 14 gives player 1 stripes, and so
// player 0 solids.
constexpr std::array<G, 2> kP0Solids{G::Solids, G::Stripes};
constexpr std::array<G, 2> kP0Stripes{G::Stripes, G::Solids};

// A break short of four balls at cushions is a rerack with foul None, though the opponent gets the
// ball behind the line. The eight down on the break is only spotted, while on the open table it
// loses at once. A foul outweighs a pot: a solids player who strikes the 10 first and pots the 2
// loses the turn. When the frame ends on a foul, no ball in hand is given and the eight is not
// spotted: with 8 and 10 off the table, respots holds only the 10.
const RuleCase kRules[] = {
    // ---- the break
    {"break_four_balls_to_cushions_is_legal_and_passes", AllOn(), Break(0), Shot(1, {}, {0, 3, 5, 9, 12}),
     {.shooter = 0, .breakShot = true, .nextShooter = 1}},
    {"break_cue_ball_at_cushion_does_not_count_toward_four", AllOn(), Break(0), Shot(1, {}, {0, 3, 5, 9}),
     {.shooter = 0, .breakShot = true, .rerack = true, .nextShooter = 1, .ballInHand = H::BehindHeadString}},
    {"break_same_ball_twice_at_cushions_counts_once", AllOn(), Break(1), Shot(1, {}, {3, 5, 9, 3, 5}),
     {.shooter = 1, .breakShot = true, .rerack = true, .nextShooter = 0, .ballInHand = H::BehindHeadString}},
    {"break_pocketing_a_ball_keeps_the_table_open", AllOn(), Break(0), Shot(1, {{3, 2}}, {}),
     {.shooter = 0, .breakShot = true, .turnKept = true, .nextShooter = 0}},
    {"break_both_groups_fall_table_stays_open", AllOn(), Break(1), Shot(1, {{10, 4}, {3, 2}}, {}),
     {.shooter = 1, .breakShot = true, .turnKept = true, .nextShooter = 1}},
    {"break_missing_the_rack_reracks_for_the_opponent", AllOn(), Break(0), Shot(-1, {}, {0}),
     {.shooter = 0, .breakShot = true, .rerack = true, .nextShooter = 1, .ballInHand = H::BehindHeadString}},
    {"break_eight_down_is_spotted_and_breaker_keeps_table", AllOn(), Break(0), Shot(1, {{8, 3}}, {}),
     {.shooter = 0, .breakShot = true, .turnKept = true, .nextShooter = 0, .respots = {8}}},
    {"break_eight_and_cue_down_spots_eight_ball_in_hand_behind_line", AllOn(), Break(1),
     Shot(1, {{8, 3}, {0, 1}}, {}),
     {.shooter = 1, .breakShot = true, .foul = Foul::CuePocketed, .nextShooter = 0,
      .ballInHand = H::BehindHeadString, .respots = {8}}},
    {"break_scratch_after_four_to_cushions_is_a_foul_balls_stay_down", AllOn(), Break(0),
     Shot(1, {{5, 0}, {0, 2}}, {2, 3, 4, 6}),
     {.shooter = 0, .breakShot = true, .foul = Foul::CuePocketed, .nextShooter = 1,
      .ballInHand = H::BehindHeadString}},
    {"break_cue_off_table", AllOn(), Break(0), Shot(1, {}, {2, 3, 4, 6}, {0}),
     {.shooter = 0, .breakShot = true, .foul = Foul::CueOffTable, .nextShooter = 1,
      .ballInHand = H::BehindHeadString}},
    {"break_object_ball_off_table_is_spotted_and_a_foul", AllOn(), Break(0), Shot(1, {{2, 1}}, {}, {11}),
     {.shooter = 0, .breakShot = true, .foul = Foul::BallOffTable, .nextShooter = 1,
      .ballInHand = H::BehindHeadString, .respots = {11}}},
    {"break_eight_off_table_is_no_loss", AllOn(), Break(0), Shot(1, {{2, 1}}, {}, {8}),
     {.shooter = 0, .breakShot = true, .foul = Foul::BallOffTable, .nextShooter = 1,
      .ballInHand = H::BehindHeadString, .respots = {8}}},

    // ---- the open table
    {"open_any_group_first_is_legal", Without({3}), Open(0), Shot(12, {}, {12}),
     {.shooter = 0, .nextShooter = 1}},
    {"open_pocketing_a_solid_assigns_solids", Without({3}), Open(0), Shot(12, {{2, 5}}, {}),
     {.shooter = 0, .turnKept = true, .nextShooter = 0, .groups = kP0Solids, .groupsAssigned = true}},
    {"open_pocketing_a_stripe_assigns_stripes", AllOn(), Open(1), Shot(1, {{14, 0}}, {}),
     {.shooter = 1, .turnKept = true, .nextShooter = 1, .groups = kP0Solids, .groupsAssigned = true}},
    {"open_both_groups_fall_first_to_drop_decides", AllOn(), Open(0), Shot(4, {{13, 2}, {4, 3}}, {}),
     {.shooter = 0, .turnKept = true, .nextShooter = 0, .groups = kP0Stripes, .groupsAssigned = true}},
    {"open_eight_first_is_a_foul", AllOn(), Open(0), Shot(8, {}, {8}),
     {.shooter = 0, .foul = Foul::EightStruckFirst, .nextShooter = 1, .ballInHand = H::Anywhere}},
    {"open_foul_assigns_no_group_balls_stay_down", AllOn(), Open(1), Shot(2, {{2, 0}, {0, 4}}, {}),
     {.shooter = 1, .foul = Foul::CuePocketed, .nextShooter = 0, .ballInHand = H::Anywhere}},
    {"open_eight_pocketed_loses", AllOn(), Open(0), Shot(3, {{8, 1}}, {}),
     {.shooter = 0, .nextShooter = 1, .frameEnd = FrameEnd::EightEarly, .winner = 1}},

    // ---- fouls with groups
    {"groups_own_ball_first_and_cushion_passes", AllOn(), Groups(0), Shot(5, {}, {5}),
     {.shooter = 0, .nextShooter = 1, .groups = kP0Solids}},
    {"groups_cue_ball_at_cushion_after_contact_is_enough", AllOn(), Groups(1), Shot(9, {}, {0}),
     {.shooter = 1, .nextShooter = 0, .groups = kP0Solids}},
    {"groups_own_ball_pocketed_keeps_the_turn_solids", AllOn(), Groups(0), Shot(5, {{5, 2}}, {}),
     {.shooter = 0, .turnKept = true, .nextShooter = 0, .groups = kP0Solids}},
    {"groups_own_ball_pocketed_keeps_the_turn_stripes", AllOn(), Groups(1), Shot(15, {{15, 0}}, {}),
     {.shooter = 1, .turnKept = true, .nextShooter = 1, .groups = kP0Solids}},
    {"groups_only_the_opponents_ball_pocketed_passes", AllOn(), Groups(0), Shot(5, {{11, 2}}, {}),
     {.shooter = 0, .nextShooter = 1, .groups = kP0Solids}},
    {"groups_solids_player_strikes_a_stripe_first", AllOn(), Groups(0), Shot(10, {{2, 2}}, {}),
     {.shooter = 0, .foul = Foul::WrongBallFirst, .nextShooter = 1, .ballInHand = H::Anywhere, .groups = kP0Solids}},
    {"groups_stripes_player_strikes_a_solid_first", AllOn(), Groups(1), Shot(6, {}, {6}),
     {.shooter = 1, .foul = Foul::WrongBallFirst, .nextShooter = 0, .ballInHand = H::Anywhere, .groups = kP0Solids}},
    {"groups_eight_first_before_the_group_is_cleared", AllOn(), Groups(1), Shot(8, {}, {8}),
     {.shooter = 1, .foul = Foul::WrongBallFirst, .nextShooter = 0, .ballInHand = H::Anywhere, .groups = kP0Solids}},
    {"groups_no_ball_struck", AllOn(), Groups(0), Shot(-1, {}, {0}),
     {.shooter = 0, .foul = Foul::NoBallStruck, .nextShooter = 1, .ballInHand = H::Anywhere, .groups = kP0Solids}},
    {"groups_no_cushion_and_nothing_pocketed", AllOn(), Groups(1), Shot(9, {}, {}),
     {.shooter = 1, .foul = Foul::NoCushionAfterContact, .nextShooter = 0, .ballInHand = H::Anywhere,
      .groups = kP0Solids}},
    {"groups_scratch_after_potting_own_ball", AllOn(), Groups(0), Shot(3, {{3, 1}, {0, 5}}, {}),
     {.shooter = 0, .foul = Foul::CuePocketed, .nextShooter = 1, .ballInHand = H::Anywhere, .groups = kP0Solids}},
    {"groups_cue_ball_off_table", AllOn(), Groups(1), Shot(9, {}, {9}, {0}),
     {.shooter = 1, .foul = Foul::CueOffTable, .nextShooter = 0, .ballInHand = H::Anywhere, .groups = kP0Solids}},
    {"groups_object_ball_off_table_is_spotted_and_a_foul", AllOn(), Groups(0), Shot(2, {{2, 3}}, {}, {13}),
     {.shooter = 0, .foul = Foul::BallOffTable, .nextShooter = 1, .ballInHand = H::Anywhere, .groups = kP0Solids,
      .respots = {13}}},
    {"in_hand_behind_line_must_cross_it_first", AllOn(), Open(1, H::BehindHeadString), NotCrossing(Shot(2, {{2, 0}}, {})),
     {.shooter = 1, .foul = Foul::CueDidNotCrossHeadString, .nextShooter = 0, .ballInHand = H::Anywhere}},
    {"in_hand_behind_line_crossing_is_legal", AllOn(), Open(1, H::BehindHeadString), Shot(2, {{2, 0}}, {}),
     {.shooter = 1, .turnKept = true, .nextShooter = 1, .groups = {G::Stripes, G::Solids}, .groupsAssigned = true}},
    {"in_hand_anywhere_need_not_cross", AllOn(), Open(0, H::Anywhere), NotCrossing(Shot(2, {}, {2})),
     {.shooter = 0, .nextShooter = 1}},

    // ---- on the eight
    {"eight_in_called_pocket_wins_solids", kSolidsCleared, Groups(0, 3), Shot(8, {{8, 3}}, {}),
     {.shooter = 0, .nextShooter = 0, .groups = kP0Solids, .frameEnd = FrameEnd::EightPotted, .winner = 0}},
    {"eight_in_called_pocket_wins_stripes", kStripesCleared, Groups(1, 5), Shot(8, {{8, 5}}, {}),
     {.shooter = 1, .nextShooter = 1, .groups = kP0Solids, .frameEnd = FrameEnd::EightPotted, .winner = 1}},
    {"on_eight_a_group_ball_first_is_a_foul", kSolidsCleared, Groups(0, 3), Shot(9, {}, {9}),
     {.shooter = 0, .foul = Foul::WrongBallFirst, .nextShooter = 1, .ballInHand = H::Anywhere, .groups = kP0Solids}},
    {"on_eight_a_miss_passes_the_turn", kStripesCleared, Groups(1, 0), Shot(8, {}, {8}),
     {.shooter = 1, .nextShooter = 0, .groups = kP0Solids}},

    // ---- the eight's losing ways
    {"eight_early_solids", Without({1, 2}), Groups(0, 3), Shot(4, {{4, 1}, {8, 3}}, {}),
     {.shooter = 0, .nextShooter = 1, .groups = kP0Solids, .frameEnd = FrameEnd::EightEarly, .winner = 1}},
    {"eight_with_the_last_group_ball_is_early", Without({1, 2, 3, 4, 5, 6}), Groups(0, 2),
     Shot(7, {{7, 1}, {8, 2}}, {}),
     {.shooter = 0, .nextShooter = 1, .groups = kP0Solids, .frameEnd = FrameEnd::EightEarly, .winner = 1}},
    {"eight_early_stripes", AllOn(), Groups(1), Shot(12, {{8, 0}}, {}),
     {.shooter = 1, .nextShooter = 0, .groups = kP0Solids, .frameEnd = FrameEnd::EightEarly, .winner = 0}},
    {"eight_in_a_pocket_not_called", kSolidsCleared, Groups(0, 3), Shot(8, {{8, 4}}, {}),
     {.shooter = 0, .nextShooter = 1, .groups = kP0Solids, .frameEnd = FrameEnd::EightWrongPocket, .winner = 1}},
    {"eight_with_no_pocket_called", kStripesCleared, Groups(1), Shot(8, {{8, 4}}, {}),
     {.shooter = 1, .nextShooter = 0, .groups = kP0Solids, .frameEnd = FrameEnd::EightWrongPocket, .winner = 0}},
    {"eight_in_called_pocket_with_a_scratch", kSolidsCleared, Groups(0, 3), Shot(8, {{8, 3}, {0, 2}}, {}),
     {.shooter = 0, .foul = Foul::CuePocketed, .nextShooter = 1, .groups = kP0Solids,
      .frameEnd = FrameEnd::FoulOnEight, .winner = 1}},
    {"eight_in_called_pocket_after_a_wrong_first_ball", kStripesCleared, Groups(1, 1), Shot(4, {{8, 1}}, {}),
     {.shooter = 1, .foul = Foul::WrongBallFirst, .nextShooter = 0, .groups = kP0Solids,
      .frameEnd = FrameEnd::FoulOnEight, .winner = 0}},
    {"eight_off_the_table", kSolidsCleared, Groups(0, 3), Shot(8, {}, {8}, {8}),
     {.shooter = 0, .foul = Foul::BallOffTable, .nextShooter = 1, .groups = kP0Solids,
      .frameEnd = FrameEnd::EightOffTable, .winner = 1}},
    {"eight_off_the_table_with_groups_left", AllOn(), Groups(1), Shot(10, {}, {10}, {8, 10}),
     {.shooter = 1, .foul = Foul::BallOffTable, .nextShooter = 0, .groups = kP0Solids,
      .respots = {10}, .frameEnd = FrameEnd::EightOffTable, .winner = 0}},

    // ---- after the frame
    {"a_shot_after_the_frame_changes_nothing", AllOn(), [] { MatchState s = Groups(0); s.winner = 1; return s; }(),
     Shot(8, {{8, 0}}, {}), {.shooter = 0, .nextShooter = 0, .groups = kP0Solids, .winner = 1}},
};

// Each row becomes a test of its own, so a wrong ruling fails under its own name and does not hide
// the rows after it.
INSTANTIATE_TEST_SUITE_P(Cases, RefereeRules, testing::ValuesIn(kRules),
                         [](const testing::TestParamInfo<RuleCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- the state a ruling leads to

struct NextCase {
    const char* name;
    MatchState state;
    // Written by hand rather than taken from Judge, so these cases test NextState alone and a
    // wrong ruling cannot fail them.
    RefereeDecision decision;
    MatchState want;
};

void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }

class RefereeNextState : public testing::TestWithParam<NextCase> {};

TEST_P(RefereeNextState, Follows) {
    const NextCase& c = GetParam();
    EXPECT_EQ(NextState(c.state, c.decision), c.want);
}

// Builds the expected state field by field. kNext calls it with {}, so nothing is carried over
// from the starting state of the case, and a field that NextState did not clear would show up in
// the comparison.
MatchState With(MatchState s, int shooter, std::array<G, 2> groups, bool isBreak, H inHand,
                int winner = kNoPlayer) {
    s.shooter = shooter;
    s.groups = groups;
    s.isBreak = isBreak;
    s.ballInHand = inHand;
    // A call lasts for one shot: Groups(0, 4) goes in with pocket 4 and must come out with none,
    // even when the frame has just been won.
    s.calledPocket = kNoPocket;
    s.winner = winner;
    return s;
}

// The rerack keeps isBreak true and hands the break to player 1 with the ball behind the line; the
// legal break clears it and, with the turn kept, leaves player 1 shooting. The won frame keeps its
// groups and sets winner to 0; a winner in the state is also what makes Judge leave later shots
// without effect.
const NextCase kNext[] = {
    {"rerack_the_opponent_breaks_from_behind_the_line",
     Break(0),
     {.shooter = 0, .breakShot = true, .rerack = true, .nextShooter = 1, .ballInHand = H::BehindHeadString},
     With({}, 1, kOpen, true, H::BehindHeadString)},
    {"a_legal_break_ends_the_break",
     Break(1),
     {.shooter = 1, .breakShot = true, .turnKept = true, .nextShooter = 1},
     With({}, 1, kOpen, false, H::None)},
    {"a_foul_hands_over_ball_in_hand_and_clears_the_call",
     Groups(0, 4),
     {.shooter = 0,
      .foul = Foul::NoBallStruck,
      .nextShooter = 1,
      .ballInHand = H::Anywhere,
      .groups = kP0Solids},
     With({}, 1, kP0Solids, false, H::Anywhere)},
    {"the_winner_is_kept",
     Groups(0, 4),
     {.shooter = 0, .nextShooter = 0, .groups = kP0Solids, .frameEnd = FrameEnd::EightPotted, .winner = 0},
     With({}, 0, kP0Solids, false, H::None, 0)},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefereeNextState, testing::ValuesIn(kNext),
                         [](const testing::TestParamInfo<NextCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace banked::match
