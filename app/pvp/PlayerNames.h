#pragma once
// How the screens name a player from who the frame record says played the side: "Player 1" or
// "Player 2" for a person, by seat, and a bot with its strength.
#include <string>
#include <vector>

namespace banked::game {

// The term naming the player at `seat` (0 or 1): "{PVP/Player1}", "{PVP/Player2}", "{PVP/BotEasy}",
// "{PVP/BotMedium}", "{PVP/BotHard}", or "{PVP/Bot}" for the plain bot. A record that does not
// say (older ones), or names someone unknown, gives the seat's person.
std::string NameTermOf(const std::vector<std::string>& players, int seat);

}  // namespace banked::game
