#pragma once
// The level screen's interface, authored in code on one canvas, bottom to top: the play screen
// "Panel_GameUI" (VMGame) with the HUD "Panel_PVE_G" inside it, the fly effects
// "Panel_FlyToTarget", the start tips "Panel_PVEStartTipsPop" and the confirmation pop
// "Panel_CancelConfirmPop", and over them all the "Panel_Paused" overlay. Each is registered by name in the
// source collection given, where the level mode finds them.
#include "engine/camera/CameraRig.h"
#include "engine/kit/SourceCollection.h"
#include "engine/scene/Scene.h"
#include "levels/play/effects/VMEffectFlyToTarget.h"
#include "levels/play/hud/VMPVEG.h"
#include "levels/play/hud/VMPVEGStartTips.h"
#include "levels/play/screen/VMGame.h"
#include "ui/pops/VMCancelConfirmPop.h"

namespace banked::levels {

// Where the table sits on the upright screen, leaving the top for the HUD's bar, the bottom for
// its buttons and the right edge for the power bar.
namespace screen {
inline constexpr float kPixelsPerUnit = 72.0f;
inline constexpr float kTableCentreX = 316.0f;  // design pixels from the left
inline constexpr float kTableCentreY = 646.0f;  // design pixels from the top
inline constexpr float kShakeIntensity = 1.0f;
}  // namespace screen

struct LevelScreenPanels {
    VMGame* game = nullptr;
    VMPVEG* hud = nullptr;
    VMEffectFlyToTarget* flyToTarget = nullptr;
    VMPVEGStartTips* startTips = nullptr;
    ui::VMCancelConfirmPop* cancelConfirm = nullptr;
    engine::GameObject* paused = nullptr;
};

// Builds the panels on a new canvas of `scene`; `virtualCamera` is the table view's camera that
// shots shake; `registry`, when given, receives every panel under its name.
LevelScreenPanels BuildLevelScreenPanels(engine::Scene& scene, engine::VirtualCamera* virtualCamera,
                                         engine::SourceCollection* registry);

}  // namespace banked::levels
