#pragma once
// "Panel_PVEStartTipsPop": the start tips, authored in code: the level number, difficulty and
// type, the targets, the picture's numbered slots ("GO_Ball_1" ... "GO_Ball_18": up to 16
// balls, then the seals' slot and the circles' slot), "Button_Play" and "Button_Close".
#include "engine/scene/GameObject.h"
#include "levels/play/hud/VMPVEGStartTips.h"

namespace banked::levels {

inline constexpr int kStartTipsSlots = 18;

// Builds the tips under `parent` (a canvas), hidden.
VMPVEGStartTips* BuildPVEStartTipsPop(engine::GameObject& parent);

}  // namespace banked::levels
