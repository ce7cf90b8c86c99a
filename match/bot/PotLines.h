#pragma once
// Straight-line pots read from the balls' centres alone, without the physics: the ghost ball
// behind an object ball on its line to a pocket, with the cue ball's path to the ghost ball and
// the object ball's path to the pocket clear of every other ball. The bot scores where the cue
// ball stops by these lines (its own next shot, or the opponent's after a safe).
#include <array>
#include <vector>

#include "core/model/HoleInfo.h"
#include "core/model/PoolInfo.h"
#include "match/rules/BallGroup.h"
#include "match/rules/MatchState.h"
#include "match/table/TableMarks.h"

namespace banked::match {

// Where each ball stands, by idx.
struct BallSpots {
    struct Spot {
        double x = 0.0, y = 0.0;
        bool on = false;
    };
    std::array<Spot, kBallCount> spot{};
    double radius = 0.0;

    static BallSpots Of(const core::BallInfoList& balls);
    TableBefore Table() const;
};

// The cushions an object ball may be banked off.
enum class Cushion { None, Left, Right, Bottom, Top };

struct PotLine {
    int ball = 0;
    int pocket = 0;  // the pocket's idx
    double ghostx = 0.0, ghosty = 0.0;
    double cutCos = 0.0;              // 1 for a straight-in pot, smaller the thinner the cut
    Cushion cushion = Cushion::None;  // the cushion a bank comes off; None for a straight pot
};

// Cuts thinner than this (about 75 degrees) are not counted as pots.
inline constexpr double kThinnestCutCos = 0.26;

// The balls a player of this group may pot next: its group, the eight once the group is
// cleared, every object ball but the eight while the table is open.
std::vector<int> TargetsOf(BallGroup group, const TableBefore& table);

// Every clear straight pot of the targets from where the cue ball stands, thickest cut first.
std::vector<PotLine> ClearPots(const BallSpots& balls, const std::vector<int>& targets,
                               const core::HoleInfoList& holes);

// Every clear one-cushion bank of the targets, thickest cut first: the pocket mirrored over the
// line the ball's centre meets the cushion on, the ball sent at the mirror image, its path to
// the cushion and from there to the pocket clear, and the point it meets the cushion well away
// from every pocket's mouth (a ball there would drop or rattle instead of coming off).
std::vector<PotLine> ClearBanks(const BallSpots& balls, const std::vector<int>& targets,
                                const core::HoleInfoList& holes, const TableMarks& marks);

// How good the next shot is: 0 without a clear pot, else the best pot's cut plus a little for
// each other ball that also has one (more choice, easier to keep going).
double PotChance(const BallSpots& balls, const std::vector<int>& targets, const core::HoleInfoList& holes);

}  // namespace banked::match
