#pragma once
// A level as a template lays it out, before the solver has proven it: the layout with its
// targets, circles and seals, the kind of shot it is built to teach, and what the recorded
// solution must show for the level to be kept (the kind of the first pot, the spin of a
// position shot, the number of shots).
#include <optional>
#include <string>
#include <vector>

#include "levels/model/PVEPoolInfo.h"
#include "levels/solve/ShotKind.h"
#include "tools/levelgen/Geometry.h"

namespace banked::levelgen {

enum class SpinNeed { Any, Draw, Follow, Stun, Side };

struct Blueprint {
    levels::PVEPoolInfo level;
    std::string kind;                        // stored as the level's shotKind; names its texts
    std::vector<levels::ShotKind> potKinds;  // the recorded first pot must be one of these; empty: any
    int potBall = -1;                        // the ball of that first pot
    SpinNeed spin = SpinNeed::Any;           // the first shot's cue-tip height
    int minShots = 1;                        // the recorded solution must have at least this many rounds
    bool soft = false;  // a first lesson: the recorded shot gentle, the cue ball on one cushion at most
};

// Plays trial shots on a draft layout in a preview world of its own, so a template can see
// where a shot leaves the cue ball before it draws a circle there.
class ShotProbe {
  public:
    // The scratch level the trials are played on, under the resources root.
    static constexpr const char* kProbeId = "probe";
    struct Trial {
        core::HitInfo hit;
        Vec cueRest;
    };
    // Shots at the ghost-ball aim (and turns of up to a degree around it) that pot the object
    // ball into the pocket without potting the cue ball, with this cue-tip height, one per
    // force that works.
    static std::vector<Trial> Pots(const levels::PVEPoolInfo& level, int objectIdx, int pocketIdx, int spiny,
                                   int spinx = 0);
};

}  // namespace banked::levelgen
