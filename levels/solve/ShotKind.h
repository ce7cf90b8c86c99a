#pragma once
// Names the kind of shot a played pot was, from the contacts the simulation recorded in order:
// a kick (the cue ball meets a cushion before any ball), a carom (the cue ball glances off
// another ball into the target), a combination (another object ball sends the target in), a
// bank (the target meets a cushion on its way), a kiss (the target glances off another ball on
// its way), else a straight pot or a thick or thin cut by the angle between the aim and the
// line of centres at contact.
#include <string>

#include "core/model/HitInfo.h"
#include "core/model/PreviewInfo.h"

namespace banked::levels {

enum class ShotKind { None, StraightPot, ThickCut, ThinCut, Bank, Kick, Combination, Kiss, Carom };

const char* ShotKindName(ShotKind kind);

// The kind of the shot that dropped `targetBall`; None when it did not drop.
ShotKind ClassifyPot(const core::PreviewInfo& preview, const core::HitInfo& hit, int targetBall);

// Cut angles that separate a straight pot from a thick cut, and a thick from a thin one.
constexpr double kStraightDegrees = 8.0;
constexpr double kThinCutDegrees = 32.0;

}  // namespace banked::levels
