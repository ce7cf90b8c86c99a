#pragma once
// The table of the level screen without its mode: the top-down camera placed for the upright
// screen (with a rig and the virtual camera that shots shake) and the table view, with no
// layout yet. The developer scene and the benchmarks build on it; the shot controls (sighter,
// power bar, spin) are the level mode's.
#include "engine/camera/CameraRig.h"
#include "engine/scene/Scene.h"
#include "table/GamePool.h"

namespace banked::levels {

struct LevelTable {
    table::GamePool* gamePool = nullptr;
    engine::VirtualCamera* virtualCamera = nullptr;
};

LevelTable BuildLevelTable(engine::Scene& scene);

}  // namespace banked::levels
