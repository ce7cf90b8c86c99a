/*
 * Turns a level kind into a demand and tests shots against it in two ways. DemandOf supplies the
 * KindDemand; UnmetDemand holds it against the shares of a whole grid of shots, TipFits against
 * the cue tip of one recorded shot. Each kind in the table sets either shapes or a tip, not both,
 * so a level is judged by one half of UnmetDemand.
 */
#include "tools/levelgen/KindDemand.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace banked::levelgen {

KindDemand DemandOf(const std::string& shotKind) {
    // A list may admit a neighbouring shape one way only: a Bank level accepts double banks, but a
    // DoubleBank level does not accept single ones.
    static const std::map<std::string, KindDemand> demands = {
        {"StraightPot", {{"StraightPot"}}},
        {"ThickCut", {{"ThickCut"}}},
        {"HalfBallCut", {{"HalfBallCut"}}},
        {"ThinCut", {{"HalfBallCut", "ThinCut"}}},
        {"Bank", {{"Bank", "DoubleBank"}}},
        {"DoubleBank", {{"DoubleBank"}}},
        {"Kick", {{"Kick", "KickBank"}}},
        {"KickBank", {{"KickBank"}}},
        {"Combination", {{"Combination", "CombinationThree"}}},
        {"CombinationThree", {{"CombinationThree"}}},
        {"Kiss", {{"Kiss"}}},
        {"Carom", {{"Carom"}}},
        {"PositionDraw", {{}, TipNeed::Draw}},
        {"PositionFollow", {{}, TipNeed::Follow}},
        {"PositionStun", {{}, TipNeed::Stun}},
        {"PositionSide", {{}, TipNeed::Side}},
    };
    auto it = demands.find(shotKind);
    // An unlisted kind asks for nothing, so only a grid without wins can fail it.
    return it == demands.end() ? KindDemand{} : it->second;
}

std::optional<std::string> UnmetDemand(const KindDemand& demand, const GridShares& shares) {
    char why[160];
    // Must come first: the percentages below divide by shares.wins.
    if (shares.wins == 0) return std::string("no grid shot wins it");
    if (!demand.shapes.empty()) {
        const double share = shares.ShapeShare(demand.shapes);
        if (share < kNamedShare) {
            // The way that wins most instead, for the designer to see what to block.
            std::string rival;
            int most = 0;
            for (const auto& [name, n] : shares.shapes) {
                // Strictly greater, so the first of equal rivals stays. With no other winning
                // shape the text shows an empty name and 0 %.
                if (n > most &&
                    std::find(demand.shapes.begin(), demand.shapes.end(), name) == demand.shapes.end()) {
                    rival = name;
                    most = n;
                }
            }
            std::snprintf(why, sizeof why, "%s gives only %.0f %% of the %d winning grid shots (%s %.0f %%)",
                          demand.shapes.front().c_str(), 100 * share, shares.wins, rival.c_str(),
                          100.0 * most / shares.wins);
            return std::string(why);
        }
    }
    const double centre = shares.TipShare({Tip::Centre});
    // Both limits must hold: draw at 65 % with the centre ball at 25 % is still refused, because
    // the plain shot wins too often.
    auto spun = [&](const char* name, double share) -> std::optional<std::string> {
        if (share >= kNamedShare && centre < kCentreShare) return std::nullopt;
        std::snprintf(why, sizeof why, "%s gives %.0f %% of the winning grid shots, the centre ball %.0f %%",
                      name, 100 * share, 100 * centre);
        return std::string(why);
    };
    switch (demand.tip) {
        case TipNeed::Any:
            return std::nullopt;
        case TipNeed::Draw:
            return spun("draw", shares.TipShare({Tip::Draw}));
        case TipNeed::Follow:
            return spun("follow", shares.TipShare({Tip::Follow}));
        case TipNeed::Side:
            return spun("side spin", shares.TipShare({Tip::Left, Tip::Right}));
        case TipNeed::Stun:
            if (centre >= kNamedShare) return std::nullopt;
            std::snprintf(why, sizeof why, "the centre ball gives only %.0f %% of the winning grid shots",
                          100 * centre);
            return std::string(why);
    }
    return std::nullopt;
}

bool TipFits(const KindDemand& demand, const core::HitInfo& shot) {
    switch (demand.tip) {
        case TipNeed::Any:
            return true;
        case TipNeed::Draw:
            // Positive spiny is draw and negative is follow. The limit itself counts as spin:
            // 12000 fits draw, 11999 still fits stun.
            return shot.spiny >= kTipNeeded;
        case TipNeed::Follow:
            return shot.spiny <= -kTipNeeded;
        case TipNeed::Stun:
            // Sideways the tip must be exactly central; only the vertical offset has leeway.
            return shot.spinx == 0 && std::abs(shot.spiny) < kTipNeeded;
        case TipNeed::Side:
            return std::abs(shot.spinx) >= kTipNeeded;
    }
    return true;
}

}  // namespace banked::levelgen
