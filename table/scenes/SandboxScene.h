#pragma once
// "sandbox": the standard table with a full rack and every shot tool, for playing real shots
// with the mouse or a finger. Built by name through the scene registry.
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

// The design-screen layout of the sandbox, shared with its tests.
namespace sandbox {
constexpr float kPixelsPerUnit = 85.0f;
constexpr float kTableCentreX = 322.0f;  // where the table's centre sits on screen
constexpr float kTableCentreY = 698.0f;
}  // namespace sandbox

}  // namespace banked::table
