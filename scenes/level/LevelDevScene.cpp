/*
 * Builds a playable level scene and drives the game manager through it. The builder lays down
 * camera, table, HUD and guides in that order, because each later step takes pointers made by an
 * earlier one, and adds the app component last. That component registers a menu state and a level
 * state, starts in the menu, and from then on passes each frame and fixed step to the shared
 * manager. The states switch between themselves through the same manager.
 */
#include "scenes/level/LevelDevScene.h"

#include "app/manager/GameManager.h"
#include "core/pool/PoolCore.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/kit/SourceCollection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "levels/play/hud/VMPVEG.h"
#include "levels/play/mode/guide/GuidePanels.h"
#include "levels/play/screen/LevelScreenPanels.h"
#include "scenes/level/LevelDevStates.h"
#include "table/replay/ReplayControls.h"
#include "table/GamePool.h"
#include "table/LevelTableParts.h"
#include "table/TableViewBuilder.h"
#include "table/controls/GamePowerBar.h"
#include "table/view/TableBed.h"

namespace banked::levels {

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;
using frame::GameManager;
using frame::GameStateId;

namespace {

// The table where the level screen's HUD leaves room for it, seen from above;
// the shot shake moves the virtual camera that the rig follows.
engine::VirtualCamera* AddLevelCamera(engine::Scene& scene, GameObject& parent) {
    scene.clearColor = Color{22, 26, 32, 255};
    // The offset from the screen's centre (360, 640) to the table's centre, turned into world
    // units, so that the world origin shows at the table's place on the screen. With a table
    // centre at x 400 the camera would move 40 pixels' worth to the left, which puts the origin 40
    // pixels right of the middle.
    const engine::Vec3 at{(360 - screen::kTableCentreX) / screen::kPixelsPerUnit, 30,
                          (screen::kTableCentreY - 640) / screen::kPixelsPerUnit};
    GameObject* cam = scene.CreateGameObject("Main Camera", &parent);
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition(at);
    // An orthographic size is half the view's height, so 640 pixels' worth shows 1280 pixels from
    // top to bottom. The virtual camera below gets the same size and position, so the framing
    // stays the same when the rig follows it.
    cam->AddComponent<engine::Camera>()->orthographicSize = 640 / screen::kPixelsPerUnit;
    cam->AddComponent<engine::CameraRig>();
    GameObject* virtualObject = scene.CreateGameObject("CM_Table", &parent);
    virtualObject->GetTransform().SetPosition(at);
    auto* virtualCamera = virtualObject->AddComponent<engine::VirtualCamera>();
    virtualCamera->lens.orthographicSize = 640 / screen::kPixelsPerUnit;
    return virtualCamera;
}

// The stand-in main menu: level number, lives and Play, over the table.
void BuildDevMenu(engine::Scene& scene, LevelDevStateMain& state) {
    engine::Canvas* canvas = eui::CreateCanvas(scene, "Canvas_DevMenu", 20);
    engine::Image* panel = eui::CreateImage(canvas->GetGameObject(), "Panel_DevMenu", "panel",
                                            {{0.5f, 0.5f}, {0, 0}, {460, 420}});
    state.panel = &panel->GetGameObject();
    state.levelLabel = eui::CreateText(panel->GetGameObject(), "TMP_DevLevel", "",
                                       {{0.5f, 1}, {0, -90}, {400, 60}}, 44, Color{44, 56, 76, 255}, true);
    state.lifeLabel = eui::CreateText(panel->GetGameObject(), "TMP_DevLife", "",
                                      {{0.5f, 1}, {0, -160}, {400, 50}}, 32, Color{96, 108, 128, 255});
    state.chipLabel = eui::CreateText(panel->GetGameObject(), "TMP_DevChip", "",
                                      {{0.5f, 1}, {0, -210}, {400, 50}}, 32, Color{96, 108, 128, 255});
    state.playButton = eui::CreateButton(panel->GetGameObject(), "Button_Play", "Play",
                                         {{0.5f, 0}, {0, 90}, {260, 96}}, "button_green");
    // Stays hidden until LevelDevStateMain::Enter has filled in the labels and shows it.
    state.panel->SetActive(false);
}

}  // namespace

// Both states are registered here so that Start can already change to the menu. The menu's widgets
// are put into the state before the move, because afterwards the state machine owns it and the
// local pointer is empty.
void LevelDevApp::Awake() {
    GameManager& gm = GameManager::Instance();
    gm.Initialize(this);
    gm.stateMachine->RegisterState(std::make_unique<LevelDevStatePVE>(GetScene()), 0, true);
    auto main = std::make_unique<LevelDevStateMain>();
    BuildDevMenu(GetScene(), *main);
    gm.stateMachine->RegisterState(std::move(main), 0, true);
}

void LevelDevApp::Start() {
    GameManager& gm = GameManager::Instance();
    gm.stateActionDuration = 0.5f;
    gm.ChangeState(GameStateId::GameStateMain);
}

void LevelDevApp::Update(float dt) { GameManager::Instance().Update(dt); }

void LevelDevApp::FixedUpdate(float dt) { GameManager::Instance().FixedUpdate(dt); }

// The manager is shared, so it is torn down only while it still belongs to this component. The
// change to GameStateNone comes before Destory, while there is still a manager to carry it out.
// The pool core goes last and in either case.
void LevelDevApp::OnDestroy() {
    GameManager& gm = GameManager::Instance();
    if (gm.app == this) {
        gm.ChangeState(GameStateId::GameStateNone);
        GameManager::Destory();
    }
    // The worlds go with the table that used them, while the physics library is
    // still loaded.
    core::PoolCore::DestoryCore();
}

// Gives nullptr when there is no state machine, when the registered level state is missing or of
// another type, and when another state is current, as in the menu. The level state stays
// registered between levels, so finding it does not mean that a level is running.
PVE_G* LevelDevApp::Mode() const {
    auto* gm = &GameManager::Instance();
    if (!gm->stateMachine) return nullptr;
    auto* state = dynamic_cast<LevelDevStatePVE*>(gm->stateMachine->GetState(GameStateId::GameStatePVE));
    return state && gm->CurrentStateId() == GameStateId::GameStatePVE ? state->Mode() : nullptr;
}

void BuildLevelDevScene(engine::Scene& scene) {
    GameObject* root = scene.CreateGameObject("GameRoot");
    root->SetTag("GameRoot");
    auto* registry = root->AddComponent<engine::SourceCollection>();
    engine::VirtualCamera* virtualCamera = AddLevelCamera(scene, *root);

    // The table's own controls first, so the HUD's canvas (built after) draws
    // over them.
    engine::Canvas* tableCanvas = eui::CreateCanvas(scene, "Canvas_Table");
    table::TableViewParts view = table::BuildTableView(scene, root, tableCanvas->GetGameObject());
    table::AddLevelTableParts(scene, *view.gamePool);
    table::AddReplay(*view.gamePool, tableCanvas->GetGameObject());
    registry->AddSceneObject(&view.gamePool->GetGameObject());

    LevelScreenPanels panels = BuildLevelScreenPanels(scene, virtualCamera, registry);
    // The take-back button the round-reset tutorial points at: a button of the HUD, by name.
    engine::RectTransform* resetButton = nullptr;
    if (GameObject* button = scene.FindIncludingInactive("Button_ResetLevel_BMR"))
        resetButton = button->GetComponent<engine::RectTransform>();
    // Either target may be null: the bar area when the pool has no power bar, the button when the
    // search by name, which also covers inactive objects, finds nothing.
    AddGuidePops(*panels.hud, view.gamePool->powerBar ? view.gamePool->powerBar->barArea : nullptr,
                 resetButton);

    // Comes last so that the table, HUD and guides are in place whenever the component's Awake and
    // Start run.
    scene.CreateGameObject("LevelDevApp", root)->AddComponent<LevelDevApp>();
}

}  // namespace banked::levels
