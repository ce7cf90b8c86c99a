#pragma once
// "sandbox" (`banked --scene sandbox`): the standard table with a full rack and every shot
// tool, for playing real shots with the mouse or a finger.
#include "engine/scene/Scene.h"

namespace banked::table {

class GamePool;
class SandboxMode;

// Fills `scene` with the sandbox; the table view and mode are returned for tests and tools.
struct SandboxParts {
    GamePool* gamePool = nullptr;
    SandboxMode* mode = nullptr;
};
SandboxParts BuildSandboxScene(engine::Scene& scene);

}  // namespace banked::table
