#pragma once
// How well a bot plays: the same search for every strength, but the weaker ones miss the shot
// they chose by a human-sized error and do not plan where the cue ball stops.
#include <optional>
#include <string_view>

namespace banked::match {

enum class BotStrength { Easy, Medium, Hard };

// The spread (about one standard deviation) of the error a bot of a strength adds to its shot.
struct ShotSpread {
    double aimDegrees = 0.0;
    double forceShare = 0.0;  // of the force chosen
};

constexpr ShotSpread SpreadOf(BotStrength strength) {
    switch (strength) {
        case BotStrength::Easy:
            return {1.0, 0.10};
        case BotStrength::Medium:
            return {0.3, 0.04};
        case BotStrength::Hard:
            break;
    }
    return {0.0, 0.0};
}

// Only the hard bot chooses among its pots by the next shot they leave.
constexpr bool PlaysPosition(BotStrength strength) { return strength == BotStrength::Hard; }

// "easy", "medium" or "hard"; nothing for any other name.
std::optional<BotStrength> StrengthNamed(std::string_view name);
// The name StrengthNamed reads.
const char* NameOf(BotStrength strength);

}  // namespace banked::match
