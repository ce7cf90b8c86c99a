#pragma once
// Builds the main screen under a canvas: "Panel_MainUI" with the player's badge, the chip and
// life counters, the level card with Play, the row of shop, gift, rank and settings buttons,
// and every pop of the screen. `menuCamera` is the menu's view of the demo table.
#include "engine/camera/CameraRig.h"
#include "engine/scene/Scene.h"

namespace banked::game {

class VMMain;

VMMain* BuildMainMenu(engine::Scene& scene, engine::GameObject& canvas, engine::VirtualCamera* menuCamera);

// The pops, under the main screen (built by BuildMainMenu).
void BuildMenuPops(VMMain& main, engine::GameObject& panel);

}  // namespace banked::game
