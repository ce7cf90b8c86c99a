#pragma once
// The aim sight: where the cue ball meets its first obstacle along the aim (the ghost
// ball), which ball that is, and where both balls head off afterwards.

#include "core/model/PoolDefine.h"

namespace banked::core {

struct SightInfo {
    int aimx = 0;  // requested aim, unit vector times 65536
    int aimy = PoolDefine::ONE;
    int circleAimPosx = 0;  // cue-ball centre at its first contact (the ghost ball)
    int circleAimPosy = 0;
    int aimballIdx = 0;         // idx of the first ball hit; 0 for a cushion, a pocket or no contact
    int directionCueballx = 0;  // cue-ball velocity after the contact
    int directionCuebally = 0;
    int directionAimballx = 0;  // velocity of the ball hit, after the contact
    int directionAimbally = 0;
    bool isDirectAim = false;  // the aim was snapped onto the ball's centre line

    SightInfo CloneInfo() const { return *this; }

    bool operator==(const SightInfo&) const = default;
};

}  // namespace banked::core
