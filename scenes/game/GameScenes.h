#pragma once
// The game's own scenes:
//   "game" (`banked`, or `banked --scene game`): the start scene, the loading screen and then
//          the main menu, with the game's music;
//   "pvp"  (`banked --scene pvp`): the two-player screen opened straight away, the screens'
//          root already in place as the loading screen would leave it.
#include "engine/scene/Scene.h"

namespace banked::game {

void BuildGameScene(engine::Scene& scene);
void BuildPvpScene(engine::Scene& scene);

}  // namespace banked::game
