#pragma once
// "match-replay" (`banked --scene match-replay --match FILE`): a frame record from the data
// folder's Matches/ played back on the table, shot by shot.
#include <string>

#include "engine/scene/Scene.h"

namespace banked::scenes {

class MatchReplayPlayer;

// The record the next match-replay scene plays (the command line's --match).
void SetMatchReplayFile(std::string path);
const std::string& MatchReplayFile();

// Fills `scene` with the table and the player of MatchReplayFile(); the player is returned for
// tests.
MatchReplayPlayer* BuildMatchReplayScene(engine::Scene& scene);

}  // namespace banked::scenes
