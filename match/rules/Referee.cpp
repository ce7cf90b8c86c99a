/*
 * Judges one shot of eight-ball and derives the state for the next. Judge sends a break to rules
 * of its own; for other shots it looks for a foul, then asks whether the eight ended the frame,
 * and only then settles groups and turn. Each step builds on the one before, so their order
 * matters. Nothing is kept between calls: NextState turns the ruling into the state to pass to the
 * next Judge.
 */
#include "match/rules/Referee.h"

#include <algorithm>

namespace banked::match {
namespace {

// On the break a legal shot opens the table: a ball pocketed, or four object balls to a cushion.
constexpr int kBreakCushionBalls = 4;

bool CueFell(const ShotEvents& events) { return events.cuePocketed || events.LeftTable(kCueBall); }

// Object balls that left the table go back on the foot spot line, the eight among them.
std::vector<int> SpotsFor(const ShotEvents& events) {
    // Each ball is listed once, in the order it appears in the events. The cue ball is left out,
    // as it returns by ball in hand and not on the spot.
    std::vector<int> spots;
    for (int ball : events.offTable) {
        if (ball != kCueBall && std::find(spots.begin(), spots.end(), ball) == spots.end())
            spots.push_back(ball);
    }
    return spots;
}

// The test for an open table comes before any foul, so a cue ball pocketed on a break that did not
// open gives a re-rack and no foul.
RefereeDecision JudgeBreak(const ShotEvents& events, const MatchState& state) {
    RefereeDecision d;
    d.shooter = state.shooter;
    d.breakShot = true;
    d.groups = state.groups;
    const int opponent = 1 - state.shooter;
    const bool objectPocketed = std::any_of(events.pocketed.begin(), events.pocketed.end(),
                                            [](const Pocketing& p) { return p.ball != kCueBall; });
    // With nothing pocketed and cushions 3, 0, 11, 5 and 14, the cue ball is not counted and the
    // other four are just enough. A pocketed eight opens the table as well.
    const bool opened = events.firstBallStruck != -1 &&
                        (objectPocketed || ObjectBallsAtCushions(events) >= kBreakCushionBalls);
    if (!opened) {
        // Not a foul: the rack goes back up and the other player breaks.
        d.rerack = true;
        d.nextShooter = opponent;
        d.ballInHand = BallInHand::BehindHeadString;
        return d;
    }
    d.respots = SpotsFor(events);
    // The eight goes back first and frameEnd stays None: pocketing it on the break neither wins
    // nor loses.
    if (events.Pocketed(kEightBall)) d.respots.insert(d.respots.begin(), kEightBall);
    if (CueFell(events)) {
        d.foul = events.cuePocketed ? Foul::CuePocketed : Foul::CueOffTable;
        d.nextShooter = opponent;
        d.ballInHand = BallInHand::BehindHeadString;
        return d;
    }
    // Asks SpotsFor again instead of testing respots, which may hold a pocketed eight, and that is
    // no foul.
    if (!SpotsFor(events).empty()) {
        d.foul = Foul::BallOffTable;
        d.nextShooter = opponent;
        d.ballInHand = BallInHand::BehindHeadString;
        return d;
    }
    // The groups stay as they were: a ball pocketed on the break only keeps the turn.
    d.turnKept = objectPocketed;
    d.nextShooter = d.turnKept ? state.shooter : opponent;
    return d;
}

// Returns the first foul that applies, so the order of the tests decides which one is named. The
// group tests need a struck ball and therefore come after the test for -1.
Foul FindFoul(const TableBefore& before, const ShotEvents& events, const MatchState& state) {
    if (events.cuePocketed) return Foul::CuePocketed;
    if (events.LeftTable(kCueBall)) return Foul::CueOffTable;
    if (events.firstBallStruck == -1) return Foul::NoBallStruck;
    if (state.ballInHand == BallInHand::BehindHeadString && !events.cueCrossedHeadString)
        return Foul::CueDidNotCrossHeadString;
    const BallGroup group = state.groups[static_cast<std::size_t>(state.shooter)];
    if (group == BallGroup::Open) {
        if (events.firstBallStruck == kEightBall) return Foul::EightStruckFirst;
    } else if (before.GroupCleared(group)) {
        if (events.firstBallStruck != kEightBall) return Foul::WrongBallFirst;
    } else if (GroupOf(events.firstBallStruck) != group) {
        return Foul::WrongBallFirst;
    }
    // A pocketed cue ball has returned above, so what is in the list here is an object ball, and
    // one is enough to need no cushion.
    if (events.pocketed.empty() && events.cushionsAfterContact.empty()) return Foul::NoCushionAfterContact;
    if (!SpotsFor(events).empty()) return Foul::BallOffTable;
    return Foul::None;
}

FrameEnd EightOutcome(const TableBefore& before, const ShotEvents& events, const MatchState& state,
                      Foul foul) {
    // Comes before the foul test because an eight off the table is also a foul in FindFoul, and
    // the end should name the eight.
    if (events.LeftTable(kEightBall)) return FrameEnd::EightOffTable;
    auto eight = std::find_if(events.pocketed.begin(), events.pocketed.end(),
                              [](const Pocketing& p) { return p.ball == kEightBall; });
    if (eight == events.pocketed.end()) return FrameEnd::None;
    if (foul != Foul::None) return FrameEnd::FoulOnEight;
    // A shooter with only the 7 left who drops the 7 and the eight in one shot ends here, since
    // the 7 was still up before it. An open table ends here too, as GroupCleared is false for it.
    if (!before.GroupCleared(state.groups[static_cast<std::size_t>(state.shooter)]))
        return FrameEnd::EightEarly;
    if (state.calledPocket == kNoPocket || eight->pocket != state.calledPocket)
        return FrameEnd::EightWrongPocket;
    return FrameEnd::EightPotted;
}

}  // namespace

int ObjectBallsAtCushions(const ShotEvents& events) {
    std::vector<int> seen;
    for (int ball : events.cushionsAfterContact) {
        if (ball != kCueBall && std::find(seen.begin(), seen.end(), ball) == seen.end()) seen.push_back(ball);
    }
    return static_cast<int>(seen.size());
}

RefereeDecision Judge(const TableBefore& before, const ShotEvents& events, const MatchState& state) {
    if (state.winner != kNoPlayer) {
        // The frame is over: nothing changes.
        RefereeDecision over;
        over.shooter = state.shooter;
        over.nextShooter = state.shooter;
        over.groups = state.groups;
        // NextState copies the winner from the ruling, so without this line the finished frame
        // would be open again.
        over.winner = state.winner;
        return over;
    }
    if (state.isBreak) return JudgeBreak(events, state);

    RefereeDecision d;
    d.shooter = state.shooter;
    d.groups = state.groups;
    const int opponent = 1 - state.shooter;
    d.foul = FindFoul(before, events, state);
    d.respots = SpotsFor(events);
    d.frameEnd = EightOutcome(before, events, state, d.foul);
    if (d.frameEnd != FrameEnd::None) {
        // EightPotted is the one end that wins for the shooter; the others give the frame to the
        // opponent.
        d.winner = d.frameEnd == FrameEnd::EightPotted ? state.shooter : opponent;
        d.nextShooter = d.winner;
        // The eight is not spotted once the frame is over; other balls stay listed.
        d.respots.erase(std::remove(d.respots.begin(), d.respots.end(), kEightBall), d.respots.end());
        return d;
    }
    // Returns before the groups are dealt with, so a ball dropped on a foul gives nobody a group.
    if (d.foul != Foul::None) {
        d.nextShooter = opponent;
        d.ballInHand = BallInHand::Anywhere;
        return d;
    }
    BallGroup group = state.groups[static_cast<std::size_t>(state.shooter)];
    if (group == BallGroup::Open) {
        // The first object ball to drop (never the eight: that ended the frame above) decides.
        auto first = std::find_if(events.pocketed.begin(), events.pocketed.end(),
                                  [](const Pocketing& p) { return GroupOf(p.ball) != BallGroup::Open; });
        if (first != events.pocketed.end()) {
            group = GroupOf(first->ball);
            d.groups[static_cast<std::size_t>(state.shooter)] = group;
            d.groups[static_cast<std::size_t>(opponent)] = OtherGroup(group);
            d.groupsAssigned = true;
        }
    }
    // Uses the group just assigned. On an open table, dropping the 11 and then the 3 gives the
    // shooter stripes and another turn; a shooter on solids who drops only the 12 loses the turn.
    d.turnKept = group != BallGroup::Open &&
                 std::any_of(events.pocketed.begin(), events.pocketed.end(),
                             [group](const Pocketing& p) { return GroupOf(p.ball) == group; });
    d.nextShooter = d.turnKept ? state.shooter : opponent;
    return d;
}

MatchState NextState(const MatchState& state, const RefereeDecision& decision) {
    MatchState next = state;
    next.shooter = decision.nextShooter;
    next.groups = decision.groups;
    // A re-rack is the only thing that makes the next shot a break.
    next.isBreak = decision.rerack;
    next.ballInHand = decision.ballInHand;
    next.calledPocket = kNoPocket;
    next.winner = decision.winner;
    return next;
}

}  // namespace banked::match
