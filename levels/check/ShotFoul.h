#pragma once
// What a recorded solution must never do: pot the cue ball, or leave a ball put back on the
// table by the rules after it dropped where it should not (a target ball in a sealed pocket).
// Both are fouls a player would not be taught to play for.
#include <optional>
#include <string>

namespace banked::levels {

class RulerMgr_G;

// The foul of the shot the rules engine judged last, in words, or nothing for a clean shot.
std::optional<std::string> LastShotFoul(const RulerMgr_G& rules);

}  // namespace banked::levels
