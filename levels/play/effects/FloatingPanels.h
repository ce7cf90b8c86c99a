#pragma once
// The three floating panels, authored in code, each stretched over the screen and drawing
// nothing of its own: "Panel_FlyToTarget" (a golden spark per effect), "Panel_FlyIcon" (chips)
// and "Panel_FloatingTMP" (plain labels and labels on a badge).
#include "engine/scene/GameObject.h"
#include "levels/play/effects/VMEffectFlyToTarget.h"
#include "levels/play/effects/VMFloatingTipsFlyIcon.h"
#include "levels/play/effects/VMFloatingTipsLabel.h"

namespace banked::levels {

VMEffectFlyToTarget* BuildFlyToTargetPanel(engine::GameObject& parent);
VMFloatingTipsFlyIcon* BuildFlyIconPanel(engine::GameObject& parent);
VMFloatingTipsLabel* BuildFloatingLabelPanel(engine::GameObject& parent);

}  // namespace banked::levels
