#pragma once
// The eight-ball referee: a pure function of the table before the shot, the shot's events and
// the match state. No clock, no screen, no files: the same call judges a shot on the table, in
// the match runner and in a replay.
//
// Standard eight-ball, with only the eight called and no push-outs or three-foul rule. Object
// balls that fall on a foul stay down; a ball that leaves the table (the eight included, and
// the eight pocketed on the break) is spotted on the foot spot line.
#include "match/rules/MatchState.h"
#include "match/rules/RefereeDecision.h"
#include "match/rules/ShotEvents.h"

namespace banked::match {

RefereeDecision Judge(const TableBefore& before, const ShotEvents& events, const MatchState& state);

// The state the next shot starts from. The called pocket is cleared: it is called anew.
MatchState NextState(const MatchState& state, const RefereeDecision& decision);

// How many object balls reached a cushion after the first contact.
int ObjectBallsAtCushions(const ShotEvents& events);

}  // namespace banked::match
