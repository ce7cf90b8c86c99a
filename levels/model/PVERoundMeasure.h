#pragma once
// How one recorded round of a level plays on the fixed difficulty grid, as the level tools
// measured it along the recorded path: the grid's share that wins the round, what kinds of shot
// and which spins those winning shots are, how far the recorded shot may be missed and still
// win, and how much of the next round is left from a shot at the edge of that window.
#include <map>
#include <string>

#include "engine/data/JsonMapping.h"

namespace banked::levels {

struct PVERoundMeasure {
    std::string kind;  // the recorded shot's own kind (ShotKind name) and spin (ShotSpin name)
    std::string spin;
    int cueCushions = 0;                       // cushions the cue ball meets on the recorded shot
    double winShare = 0.0;                     // of the whole grid
    std::map<std::string, double> kindShares;  // kind name -> share of the winning grid shots
    std::map<std::string, double> spinShares;  // spin name -> share of the winning grid shots
    double cutDegrees = 0.0;                   // median cut angle of the winning plain pots; 0: none
    double aimWindowDegrees = 0.0;             // either side of the recorded aim, every 0.01 degree wins
    double forceWindowPercent = 0.0;           // either side of the recorded force, every 1 % wins
    bool windowHolds = false;                  // every sample of the required window wins
    double nextRoundShare = -1.0;  // the next round's least share from the window's corners; -1: last round
};
BANKED_JSON(PVERoundMeasure, kind, spin, cueCushions, winShare, kindShares, spinShares, cutDegrees,
            aimWindowDegrees, forceWindowPercent, windowHolds, nextRoundShare)

}  // namespace banked::levels
