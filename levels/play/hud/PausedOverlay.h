#pragma once
// "Paused" over the whole level screen while the game has lost the focus: the game stands
// still then, and the overlay says so. Built hidden; the level mode shows it on the pause and
// hides it on the resume.
#include "engine/scene/GameObject.h"

namespace banked::levels {

inline constexpr const char* kPausedOverlayName = "Panel_Paused";

engine::GameObject* BuildPausedOverlay(engine::GameObject& parent);

}  // namespace banked::levels
