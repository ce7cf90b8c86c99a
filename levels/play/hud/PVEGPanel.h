#pragma once
// "Panel_PVE_G": the level HUD, authored in code. A top bar with the level number and
// difficulty, the target items and the shots left; a bottom bar with the menu
// ("Button_Main_BL"), restart ("Button_RefreshLevel_BML") and undo ("Button_ResetLevel_BMR")
// buttons. Both bars slide in on Show ("ani_PVE_G_in") and out on Hide ("ani_PVE_G_out"). The
// level's pops are the HUD's children: "Panel_SettingsPop", "Panel_SuccessPop",
// "Panel_FailedPop", registered under those names.
#include "engine/scene/GameObject.h"
#include "levels/play/hud/VMPVEG.h"

namespace banked::levels {

// Builds the HUD under `parent` (a full-screen object of a canvas); the HUD starts hidden off
// the screen's edges, its bars slid away, until Show.
VMPVEG* BuildPVEGPanel(engine::GameObject& parent);

}  // namespace banked::levels
