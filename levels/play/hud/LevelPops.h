#pragma once
// The level's pops, authored in code on the shared pop frame: "Panel_SettingsPop" (four
// toggles, "Button_Close", "Button_Quit"), "Panel_SuccessPop" and "Panel_FailedPop" (each with
// "Button_OK", and "Button_SeeShot" under the card to see the last shot again), and
// "Panel_BuyChipPop" ("Button_BuyUseChip", "Button_Close"). Each is built hidden; Return presses its primary
// button, Escape its close.
#include "engine/scene/GameObject.h"
#include "levels/play/hud/VMPVEGBuyChipPop.h"
#include "levels/play/hud/VMPVEGFailedPop.h"
#include "levels/play/hud/VMPVEGSettings.h"
#include "levels/play/hud/VMPVEGSuccessPop.h"

namespace banked::levels {

inline constexpr const char* kSeeTheShotButton = "Button_SeeShot";

VMPVEGSettings* BuildSettingsPop(engine::GameObject& parent);
VMPVEGSuccessPop* BuildSuccessPop(engine::GameObject& parent);
VMPVEGFailedPop* BuildFailedPop(engine::GameObject& parent);
VMPVEGBuyChipPop* BuildBuyChipPop(engine::GameObject& parent);

}  // namespace banked::levels
