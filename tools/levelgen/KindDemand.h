#pragma once
// What a level's named kind asks of the ways to win it: the shapes of pot that must give most
// of the grid's winning shots, and the cue tip they must use (a draw or follow level is won
// with that spin and seldom from the centre; a stun level from the centre).
#include <optional>
#include <string>
#include <vector>

#include "core/model/HitInfo.h"
#include "tools/levelgen/GridShares.h"

namespace banked::levelgen {

enum class TipNeed { Any, Draw, Follow, Stun, Side };

struct KindDemand {
    std::vector<std::string> shapes;  // ShapeName values; empty: any way to pot
    TipNeed tip = TipNeed::Any;
};

inline constexpr double kNamedShare = 0.6;   // of the winning grid shots, at least
inline constexpr double kCentreShare = 0.2;  // a draw, follow or side level's centre-ball wins, under
inline constexpr int kTipNeeded = 12000;     // a cue-tip offset beyond this is spin

// The demand of a level's shotKind; no shapes and any tip for a kind that names no shot.
KindDemand DemandOf(const std::string& shotKind);

// Why the grid's winning shots of round 1 do not meet the demand, or nothing when they do.
std::optional<std::string> UnmetDemand(const KindDemand& demand, const GridShares& shares);

// Whether a recorded shot uses the cue tip the demand asks for.
bool TipFits(const KindDemand& demand, const core::HitInfo& shot);

}  // namespace banked::levelgen
