/*
 * Builds the level screen's canvas with its panels and returns pointers to them in one struct.
 * Localization and image slices are set up first, then come the game panel with the HUD in it and
 * the other panels on the canvas. The panels' objects can also be added to a SourceCollection, the
 * type through which the start sub-state looks up its tips panel.
 */
#include "levels/play/screen/LevelScreenPanels.h"

#include "engine/ui/UiBuilder.h"
#include "levels/play/effects/FloatingPanels.h"
#include "levels/play/hud/PVEGPanel.h"
#include "levels/play/hud/PausedOverlay.h"
#include "levels/play/hud/PVEStartTipsPanel.h"
#include "platform/localization/LocalizationManager.h"
#include "ui/pops/CancelConfirmPopPanel.h"

namespace banked::levels {

namespace eui = engine::ui;

LevelScreenPanels BuildLevelScreenPanels(engine::Scene& scene, engine::VirtualCamera* virtualCamera,
                                         engine::SourceCollection* registry) {
    // Done before the first panel is built, so the builders find both the texts and the slices
    // ready.
    localization::LocalizationManager::Instance().EnsureLoaded();
    eui::RegisterGeneratedSlices();
    engine::Canvas* canvas = eui::CreateCanvas(scene, "Canvas_Level", 5);
    engine::GameObject& ui = canvas->GetGameObject();

    LevelScreenPanels panels;
    auto* gameRect = eui::CreateRect(ui, "Panel_GameUI", {{0.5f, 0.5f}, {0, 0}, {720, 1280}});
    gameRect->Stretch();
    panels.game = gameRect->GetGameObject().AddComponent<VMGame>();
    panels.game->virtualCamera = virtualCamera;
    panels.game->shakeIntensity = screen::kShakeIntensity;
    panels.hud = BuildPVEGPanel(gameRect->GetGameObject());
    panels.flyToTarget = BuildFlyToTargetPanel(ui);
    panels.startTips = BuildPVEStartTipsPop(ui);
    panels.cancelConfirm = ui::BuildCancelConfirmPop(ui);
    panels.paused = BuildPausedOverlay(ui);

    // The registry is optional: with null the panels are built and returned all the same.
    if (registry) {
        // The panels are of different classes, so each is cast to Component to give the list one
        // element type. The paused overlay is passed on as it is, so it is added separately.
        for (engine::Component* panel :
             {static_cast<engine::Component*>(panels.game), static_cast<engine::Component*>(panels.hud),
              static_cast<engine::Component*>(panels.flyToTarget),
              static_cast<engine::Component*>(panels.startTips),
              static_cast<engine::Component*>(panels.cancelConfirm)}) {
            registry->AddSceneObject(&panel->GetGameObject());
        }
        registry->AddSceneObject(panels.paused);
    }
    return panels;
}

}  // namespace banked::levels
