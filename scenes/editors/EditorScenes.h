#pragma once
// The three editors, each over its own table (their panels are built by editors/):
//   "editor-level" (`banked --scene editor-level`): places a level's balls, records its rounds
//                  as shots, replays them and saves the level;
//   "editor-turns" (`banked --scene editor-turns`): plays a level of the older turn-based
//                  format shot by shot, each shot a turn with what it hit;
//   "editor-table" (`banked --scene editor-table`): drags a table layout's cushions, pockets
//                  and balls, applies the layout to the running table and saves it.
#include "engine/scene/Scene.h"

namespace banked::scenes {

void BuildLevelEditor(engine::Scene& scene);
void BuildTurnEditor(engine::Scene& scene);
void BuildTableEditor(engine::Scene& scene);

}  // namespace banked::scenes
