#pragma once
// What a level adds to a playable table view: the level markers (circles, highlights, trails,
// seals, arrow guides) as the GamePool's GamePoolAssist, and the tutorial's still goal line,
// registered as "GameSighterGuide" in a registry on the GamePool's object.
#include "engine/scene/Scene.h"

namespace banked::table {

class GamePool;
class GamePoolAssist;
class GameSighterGuide;

struct LevelTableParts {
    GamePoolAssist* poolAssist = nullptr;
    GameSighterGuide* sighterGuide = nullptr;
};

LevelTableParts AddLevelTableParts(engine::Scene& scene, GamePool& gamePool);

}  // namespace banked::table
