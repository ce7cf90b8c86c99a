/*
 * Turns what a frame record says about a seat into the language term to show, trying the person
 * first, then the plain bot, then the bot strengths.
 */
#include "app/pvp/PlayerNames.h"

#include "engine/core/Log.h"
#include "match/bot/BotStrength.h"
#include "match/record/MatchRecord.h"

namespace banked::game {

std::string NameTermOf(const std::vector<std::string>& players, int seat) {
    const std::string person = seat == 1 ? "{PVP/Player2}" : "{PVP/Player1}";
    // A seat beyond the list gets the person's term without a warning, so an empty list is an
    // ordinary case.
    if (seat < 0 || static_cast<std::size_t>(seat) >= players.size()) return person;
    const std::string& who = players[static_cast<std::size_t>(seat)];
    if (who == match::kPersonPlayer) return person;
    if (who == "simple") return "{PVP/Bot}";
    if (const auto strength = match::StrengthNamed(who)) {
        switch (*strength) {
            case match::BotStrength::Easy:
                return "{PVP/BotEasy}";
            case match::BotStrength::Medium:
                return "{PVP/BotMedium}";
            case match::BotStrength::Hard:
                return "{PVP/BotHard}";
        }
    }
    // Reached only when a name is present but matches nothing known.
    LogWarning("PlayerNames", "a record names an unknown player '" + who + "': shown as a person");
    return person;
}

}  // namespace banked::game
