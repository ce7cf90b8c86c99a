#pragma once
// The level's pops, authored in code on the shared pop frame: "Panel_SettingsPop" (four
// toggles, "Button_Close", "Button_Quit"), "Panel_SuccessPop" and "Panel_FailedPop" (each with
// "Button_OK"). Each is built hidden; Return presses its primary button, Escape its close.
#include "engine/scene/GameObject.h"
#include "levels/play/hud/VMPVEGFailedPop.h"
#include "levels/play/hud/VMPVEGSettings.h"
#include "levels/play/hud/VMPVEGSuccessPop.h"

namespace banked::levels {

VMPVEGSettings* BuildSettingsPop(engine::GameObject& parent);
VMPVEGSuccessPop* BuildSuccessPop(engine::GameObject& parent);
VMPVEGFailedPop* BuildFailedPop(engine::GameObject& parent);

}  // namespace banked::levels
