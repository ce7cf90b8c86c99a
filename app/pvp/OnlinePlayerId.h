#pragma once
// The id this player enters the game server with, made once at random and kept in the data
// folder, so that a game restarted mid-match comes back to its match as the same player.
#include <string>

namespace banked::game {

inline constexpr const char* kOnlinePlayerIdFile = "/OnlinePlayer.json";

// Reads the id from `dataFolder`, or makes one and saves it (written atomically). A file that is
// not an id is kept aside (".corrupt"), logged and replaced. When the file cannot be read at all
// (no permission, not a regular file) or the new one cannot be saved, it is logged and this run
// plays with an id of its own; the file is left as it is.
std::string LoadOrCreateOnlinePlayerId(const std::string& dataFolder);

// An id as this game makes them and as it accepts them back: "p-" and twelve hex digits.
bool IsOnlinePlayerId(const std::string& id);

}  // namespace banked::game
