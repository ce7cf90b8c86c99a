#pragma once
// The table of the level screen without its mode: the top-down camera placed for the upright
// screen (with a rig and the virtual camera that shots shake), the table view, with no layout
// yet, and its power bar. The developer scene and the benchmarks build on it; the level mode's scene has
// its own controls.
#include "engine/camera/CameraRig.h"
#include "engine/scene/Scene.h"
#include "table/view/GamePool.h"

namespace banked::levels {

struct LevelTable {
    table::GamePool* gamePool = nullptr;
    engine::VirtualCamera* virtualCamera = nullptr;
};

LevelTable BuildLevelTable(engine::Scene& scene);

}  // namespace banked::levels
