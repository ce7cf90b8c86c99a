#pragma once
// The two groups of object balls: solids 1-7 and stripes 9-15; the eight belongs to neither.
namespace banked::match {

// Open: the player has no group yet (the table is open).
enum class BallGroup { Open, Solids, Stripes };

inline constexpr int kCueBall = 0;
inline constexpr int kEightBall = 8;
inline constexpr int kBallCount = 16;  // the cue ball and fifteen object balls

// The group ball idx belongs to; Open for the cue ball, the eight and anything out of range.
constexpr BallGroup GroupOf(int idx) {
    if (idx >= 1 && idx <= 7) return BallGroup::Solids;
    if (idx >= 9 && idx <= 15) return BallGroup::Stripes;
    return BallGroup::Open;
}

constexpr BallGroup OtherGroup(BallGroup group) {
    if (group == BallGroup::Solids) return BallGroup::Stripes;
    if (group == BallGroup::Stripes) return BallGroup::Solids;
    return BallGroup::Open;
}

}  // namespace banked::match
