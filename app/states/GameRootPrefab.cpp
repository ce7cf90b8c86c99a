#include "app/states/GameRootPrefab.h"

#include "app/menu/MainMenuBuilder.h"
#include "app/menu/VMMain.h"
#include "app/pvp/VMPVP.h"
#include "levels/play/effects/FloatingPanels.h"
#include "levels/play/mode/guide/GuidePanels.h"
#include "levels/play/screen/LevelScreenPanels.h"
#include "table/controls/GamePowerBar.h"
#include "table/LevelTableParts.h"
#include "table/replay/ReplayControls.h"
#include "app/states/LoginScreenBuilder.h"
#include "engine/camera/CameraRig.h"
#include "engine/kit/SourceCollection.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/UiBuilder.h"
#include "table/TableViewBuilder.h"
#include "table/GamePool.h"

namespace banked::game {

using engine::GameObject;
namespace eui = engine::ui;

// Defined in GameLoadingPrefab.cpp; declared here so that both templates are registered in one
// place.
void BuildGameLoading(GameObject& root);

namespace {

// A view of the table for one screen: the camera rig plays the live one with the highest
// priority. `centre` is where the table's centre sits on the screen, in design pixels.
engine::VirtualCamera* AddView(engine::Scene& scene, GameObject& parent, const std::string& name,
                               int priority, float pixelsPerUnit, engine::Vec2 centre) {
    GameObject* object = scene.CreateGameObject(name, &parent);
    // The camera moves against the wanted shift, measured from the middle (360, 640) of the 720 x
    // 1280 design screen. For a centre of (360, 508) at 55 pixels per unit, x is 0 and z is -132 /
    // 55 = -2.4, which shows the table above the middle.
    object->GetTransform().SetPosition(
        {(360 - centre.x) / pixelsPerUnit, 30, (centre.y - 640) / pixelsPerUnit});
    auto* view = object->AddComponent<engine::VirtualCamera>();
    view->priority = priority;
    // The orthographic size is half the view's height, so half of 1280 pixels: at 55 pixels per
    // unit, about 11.6 units.
    view->lens.orthographicSize = 640 / pixelsPerUnit;
    return view;
}

// The menu looks at the whole table above the level card and drifts slowly along it.
engine::VirtualCamera* AddMenuView(engine::Scene& scene, GameObject& parent) {
    constexpr float kPixelsPerUnit = 55.0f;
    const engine::Vec2 centre{360, 508};
    engine::VirtualCamera* view = AddView(scene, parent, "VC_Menu", 20, kPixelsPerUnit, centre);
    GameObject* trackObject = scene.CreateGameObject("Track_Menu", &parent);
    auto* track = trackObject->AddComponent<engine::DollyTrack>();
    const engine::Vec3 middle = view->GetTransform().Position();
    // The ends lie evenly on both sides of the middle, so path position 0.5 starts the view
    // exactly at the centre asked for.
    track->waypoints = {middle + engine::Vec3{-0.25f, 0, 0.1f}, middle + engine::Vec3{0.25f, 0, -0.1f}};
    view->track = engine::Handle<engine::DollyTrack>(track);
    view->pathPosition = 0.5f;
    // At priority 20 it would win over VC_Game's 10, so it stays inactive until the menu needs it.
    view->GetGameObject().SetActive(false);
    return view;
}

// Hangs the canvas under the root, so it belongs to the screens' object and goes with it.
engine::Canvas* RootCanvas(engine::Scene& scene, GameObject& root, const std::string& name, int order) {
    engine::Canvas* canvas = eui::CreateCanvas(scene, name, order);
    canvas->GetGameObject().GetTransform().SetParent(&root.GetTransform(), false);
    return canvas;
}

void BuildGameRoot(GameObject& root) {
    engine::Scene& scene = root.GetScene();
    root.SetTag("GameRoot");
    auto* registry = root.AddComponent<engine::SourceCollection>();

    GameObject* camera = table::AddTableCamera(scene, &root);
    camera->AddComponent<engine::CameraRig>()->blendTime = 0.6f;
    engine::VirtualCamera* gameView = AddView(scene, root, "VC_Game", 10, levels::screen::kPixelsPerUnit,
                                              {levels::screen::kTableCentreX, levels::screen::kTableCentreY});
    registry->AddSceneObject(&gameView->GetGameObject());
    engine::VirtualCamera* menuView = AddMenuView(scene, root);

    // The table's own controls first, so the screens above meet the pointer before it.
    engine::Canvas* tableCanvas = RootCanvas(scene, root, "Canvas_Table", 0);
    table::TableViewParts table = table::BuildTableView(scene, &root, tableCanvas->GetGameObject());
    table::AddLevelTableParts(scene, *table.gamePool);
    // Every screen on this table may offer the last shot again (the levels and two players do).
    table::AddReplay(*table.gamePool, tableCanvas->GetGameObject());
    registry->AddSceneObject(&table.gamePool->GetGameObject());

    // The level screen: play screen, HUD, start tips, fly effects, confirmation pop, tutorials.
    levels::LevelScreenPanels level = levels::BuildLevelScreenPanels(scene, gameView, registry);
    engine::RectTransform* resetButton = nullptr;
    if (engine::GameObject* button = level.hud ? level.hud->GetSceneObject("Button_ResetLevel_BMR") : nullptr)
        resetButton = button->GetComponent<engine::RectTransform>();
    if (level.hud)
        levels::AddGuidePops(
            *level.hud, table.gamePool->powerBar ? table.gamePool->powerBar->barArea : nullptr, resetButton);

    // The two-player panel and the confirmation pop over the play screen.
    engine::Canvas* gameCanvas = RootCanvas(scene, root, "Canvas_Game", 5);
    registry->AddSceneObject(&BuildPVPPanel(gameCanvas->GetGameObject())->GetGameObject());

    engine::Canvas* menuCanvas = RootCanvas(scene, root, "Canvas_Main", 10);
    VMMain* main = BuildMainMenu(scene, menuCanvas->GetGameObject(), menuView);
    registry->AddSceneObject(&main->GetGameObject());

    // Chips and texts that float over every screen.
    engine::Canvas* effectsCanvas = RootCanvas(scene, root, "Canvas_Floating", 30);
    registry->AddSceneObject(&levels::BuildFlyIconPanel(effectsCanvas->GetGameObject())->GetGameObject());
    registry->AddSceneObject(
        &levels::BuildFloatingLabelPanel(effectsCanvas->GetGameObject())->GetGameObject());

    engine::Canvas* loginCanvas = RootCanvas(scene, root, "Canvas_Login", 20);
    VMLogin* login = BuildLoginScreen(scene, loginCanvas->GetGameObject(),
                                      AddView(scene, root, "VC_Login", 30, 55.0f, {360, 508}));
    registry->AddSceneObject(&login->GetGameObject());
}

}  // namespace

// Stores the build functions under their paths without building anything yet. A path already
// present keeps its first entry, so calling this again changes nothing.
void RegisterGamePrefabs() {
    auto& prefabs = engine::PrefabRegistry::Instance();
    if (!prefabs.Contains("Prefabs/GameLoadingPrefab"))
        prefabs.Register("Prefabs/GameLoadingPrefab", BuildGameLoading);
    if (!prefabs.Contains("Prefabs/GameRootPrefab"))
        prefabs.Register("Prefabs/GameRootPrefab", BuildGameRoot);
}

}  // namespace banked::game
