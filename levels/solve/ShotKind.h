#pragma once
// Names the kind of shot a played pot was, from the contacts the simulation recorded in order:
// a kick (the cue ball meets a cushion before any ball) and a kick-bank (the target then meets
// a cushion too), a carom (the cue ball glances off another ball into the target), a
// combination (another object ball sends the target in; two or three and more object balls in
// the chain), a bank or double bank (the target meets one, or two and more, cushions on its
// way), a kiss (the target glances off another ball on its way), else a straight pot or a
// thick, half-ball or thin cut by the angle between the aim and the line of centres at contact.
// And the spin the shot was played with: the cue-tip offset, a centre-struck cue ball counted
// as stun while it still slides when it meets the first ball.
#include <string>

#include "core/model/HitInfo.h"
#include "core/model/PreviewInfo.h"

namespace banked::levels {

enum class ShotKind {
    None,
    StraightPot,
    ThickCut,
    HalfBallCut,
    ThinCut,
    Bank,
    DoubleBank,
    Kick,
    KickBank,
    Combination,
    ThreeBallCombination,
    Kiss,
    Carom
};
enum class ShotSpin { Centre, Stun, Draw, Follow, Side };

const char* ShotKindName(ShotKind kind);
const char* ShotSpinName(ShotSpin spin);

struct PotKind {
    ShotKind kind = ShotKind::None;
    double cutDegrees = 0;  // the cue ball's first contact with the target; 0 for other kinds
    int comboBalls = 0;     // object balls in a combination's chain, the target included
};

// The kind of the shot that dropped `targetBall`; None when it did not drop.
PotKind ClassifyShot(const core::PreviewInfo& preview, const core::HitInfo& hit, int targetBall);
ShotKind ClassifyPot(const core::PreviewInfo& preview, const core::HitInfo& hit, int targetBall);

// The spin the shot was played with.
ShotSpin ClassifySpin(const core::PreviewInfo& preview, const core::HitInfo& hit);

// Cut angles that separate a straight pot from a thick cut, a thick cut from a half-ball one
// (the cue ball's centre aimed at the object ball's edge) and a half-ball cut from a thin one.
constexpr double kStraightDegrees = 8.0;
constexpr double kHalfBallDegrees = 30.0;
constexpr double kThinCutDegrees = 45.0;
// A centre-struck cue ball still sliding with at most half its speed turned into roll meets
// the first ball at no less than this share of its strike speed: it stuns.
constexpr double kStunSpeedShare = 5.0 / 6.0;

}  // namespace banked::levels
