/*
 * Converts bot strengths to lower-case names and back, so a name from NameOf reads back as the
 * same strength. Matching is exact: "Hard" with a capital gives nothing.
 */
#include "match/bot/BotStrength.h"

namespace banked::match {

std::optional<BotStrength> StrengthNamed(std::string_view name) {
    if (name == "easy") return BotStrength::Easy;
    if (name == "medium") return BotStrength::Medium;
    if (name == "hard") return BotStrength::Hard;
    return std::nullopt;
}

const char* NameOf(BotStrength strength) {
    switch (strength) {
        case BotStrength::Easy:
            return "easy";
        case BotStrength::Medium:
            return "medium";
        case BotStrength::Hard:
            break;
    }
    return "hard";
}

}  // namespace banked::match
