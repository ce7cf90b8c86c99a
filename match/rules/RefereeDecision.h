#pragma once
// The referee's ruling on one shot and what it changes: the foul (if any), who shoots next and
// how, the groups, a re-rack, the balls to spot and the frame's winner.
#include <array>
#include <vector>

#include "match/rules/BallGroup.h"
#include "match/rules/MatchState.h"

namespace banked::match {

enum class Foul {
    None,
    CuePocketed,               // the cue ball fell into a pocket
    CueOffTable,               // the cue ball left the table
    NoBallStruck,              // the cue ball touched no ball
    CueDidNotCrossHeadString,  // from behind the head string, a ball was struck before the cue ball crossed
                               // it
    EightStruckFirst,          // on the open table, the eight was the first ball struck
    WrongBallFirst,  // the first ball struck was not of the shooter's group (or not the eight when on it)
    NoCushionAfterContact,  // nothing was pocketed and no ball reached a cushion after the first contact
    BallOffTable,           // an object ball left the table
};

// How the frame ended on this shot.
enum class FrameEnd {
    None,
    EightPotted,       // the eight in the called pocket, the group cleared: the shooter wins
    EightEarly,        // the eight pocketed before the shooter's group was cleared
    EightWrongPocket,  // the eight in a pocket not called
    FoulOnEight,       // a foul on the shot that pocketed the eight
    EightOffTable,     // the eight left the table
};

struct RefereeDecision {
    int shooter = 0;
    bool breakShot = false;
    Foul foul = Foul::None;
    bool rerack = false;  // the break was not legal: the balls are racked again
    bool turnKept = false;
    int nextShooter = 0;
    BallInHand ballInHand = BallInHand::None;
    std::array<BallGroup, 2> groups{BallGroup::Open, BallGroup::Open};
    bool groupsAssigned = false;  // this shot gave the players their groups
    std::vector<int> respots;     // balls put back on the foot spot line, in order
    FrameEnd frameEnd = FrameEnd::None;
    int winner = kNoPlayer;

    bool Legal() const { return foul == Foul::None; }
    bool operator==(const RefereeDecision&) const = default;
};

}  // namespace banked::match
