#pragma once
// The power bar at the right edge of the upright screen ("GamePowerBar"): its frame, fill,
// note and number, built on a canvas. The sandbox and the level screens share it.
#include "engine/scene/GameObject.h"
#include "table/controls/GamePowerBar.h"

namespace banked::table {

GamePowerBar* BuildPowerBarPanel(engine::GameObject& canvas);

}  // namespace banked::table
