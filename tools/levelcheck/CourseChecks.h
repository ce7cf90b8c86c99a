#pragma once
// What a level must show, from the measures levelsolve stored with it: the shot it names wins
// it (the named kind gives most of its winning grid shots; a draw, follow or side level is won
// with that spin and seldom from the centre; a stun level from the centre), every recorded
// shot leaves room for a human hand (aim and force may be a little off and it still wins), and
// a shot at the edge of that room still leaves the next round about as open as the recording.
#include <optional>
#include <string>
#include <vector>

#include "levels/model/PVEPoolInfo.h"

namespace banked::levels {

struct CourseLimits {
    double namedKindShare = 0.6;   // at least, of the winning grid shots
    double namedSpinShare = 0.6;   // at least, of the first round's winning grid shots
    double centreShareMost = 0.2;  // a spin level's centre-ball shots (centre and stun), at most
    double nextRoundRatio = 0.5;   // the next round's share from the window, at least this of the path's
};

// The kinds of shot (ShotKind names) and the spin a level's `shotKind` names; nothing when it
// names neither (a clearance, a sealed-pocket or a position level without a spin).
struct NamedShot {
    std::vector<std::string> kinds;  // any of them counts; empty: no kind asked for
    std::string spin;                // ShotSpin name; "Centre" counts centre and stun; empty: none
};
std::optional<NamedShot> NamedShotOf(const std::string& shotKind);

// The share of the level's winning grid shots that are of the named kinds: per round, then the
// mean over its recorded rounds. Nothing when the level names no kind or is not measured.
std::optional<double> NamedKindShare(const PVEPoolInfo& level);
// The share of the first round's winning grid shots played with `spin` ("Centre" counts stun).
double SpinShare(const PVERoundMeasure& round, const std::string& spin);

// One line per check the level fails, naming the round and the figures.
std::vector<std::string> CourseProblems(const PVEPoolInfo& level, const CourseLimits& limits = {});

}  // namespace banked::levels
