#pragma once
// A ruling in words for the screen: term-table keys (the "Match" terms of the language files),
// each with the player whose name fills its {0}. The screen looks the keys up and joins the
// lines: "Foul: the cue ball was pocketed." "Ball in hand for Player 2."
#include <string>
#include <vector>

#include "match/rules/RefereeDecision.h"

namespace banked::match {

struct DecisionLine {
    std::string key;         // "Match/Foul_CuePocketed"
    int player = kNoPlayer;  // whose name fills {0}; kNoPlayer when the text has none
    bool operator==(const DecisionLine&) const = default;
};

std::vector<DecisionLine> DecisionText(const RefereeDecision& decision);

// The key naming the foul ("Match/Foul_NoBallStruck"); empty for Foul::None.
std::string FoulKey(Foul foul);
// The key naming how the frame ended; empty for FrameEnd::None.
std::string FrameEndKey(FrameEnd end);

}  // namespace banked::match
