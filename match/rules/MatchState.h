#pragma once
// Where a frame stands before a shot: who shoots, the groups, whether this is the break, ball in
// hand, the called pocket and, once the frame is over, its winner.
#include <array>
#include <bitset>

#include "match/rules/BallGroup.h"

namespace banked::match {

enum class BallInHand {
    None,
    Anywhere,          // after a foul
    BehindHeadString,  // at the break, and after the cue ball fell on the break
};

inline constexpr int kNoPocket = -1;
inline constexpr int kNoPlayer = -1;

struct MatchState {
    int shooter = 0;  // 0 or 1
    std::array<BallGroup, 2> groups{BallGroup::Open, BallGroup::Open};
    bool isBreak = true;
    BallInHand ballInHand = BallInHand::BehindHeadString;
    int calledPocket = kNoPocket;  // the pocket called for the eight
    int winner = kNoPlayer;

    bool TableOpen() const { return groups[0] == BallGroup::Open; }
    bool operator==(const MatchState&) const = default;
};

// The balls on the table before the shot, by idx.
struct TableBefore {
    std::bitset<kBallCount> onTable;

    // No ball of the group left on the table (false for an open group).
    bool GroupCleared(BallGroup group) const;
};

}  // namespace banked::match
