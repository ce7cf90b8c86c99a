/*
 * Builds the camera and table objects in the scene and returns the two pointers later code needs.
 * The camera is shifted, not the table, so that the table appears off the middle of the screen.
 * The pool object is made first, then given its prefabs, its table with a touch receiver, and its
 * sighter.
 */
#include "levels/play/screen/LevelTable.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "levels/play/screen/LevelScreenPanels.h"
#include "table/controls/GameSighter.h"
#include "table/controls/GameTable.h"
#include "table/helpers/TouchRayReceiver.h"
#include "table/view/TableBed.h"
#include "table/TablePrefabs.h"

namespace banked::levels {

using engine::GameObject;

LevelTable BuildLevelTable(engine::Scene& scene) {
    scene.clearColor = engine::Color{14, 22, 36, 255};
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    // The camera moves opposite to the wanted table shift: (360 - 316) / 72 puts it about 0.61
    // units right, so the table shows 44 pixels left of the middle.
    const engine::Vec3 home{(360 - screen::kTableCentreX) / screen::kPixelsPerUnit, 30,
                            (screen::kTableCentreY - 640) / screen::kPixelsPerUnit};
    cam->GetTransform().SetPosition(home);
    auto* camera = cam->AddComponent<engine::Camera>();
    // Half the 1280 pixel design height in world units, about 8.89.
    camera->orthographicSize = 640 / screen::kPixelsPerUnit;
    cam->AddComponent<engine::CameraRig>();
    GameObject* shot = scene.CreateGameObject("CM_Table");
    shot->GetTransform().SetPosition(home);
    auto* virtualCamera = shot->AddComponent<engine::VirtualCamera>();
    // Both cameras need the same size, or the view would change scale between them.
    virtualCamera->lens.orthographicSize = camera->orthographicSize;

    const table::TablePrefabs& prefabs = table::TablePrefabs::Get();
    GameObject* poolObject = scene.CreateGameObject("GamePool");
    poolObject->AddComponent<table::TableBed>();
    auto* pool = poolObject->AddComponent<table::GamePool>();
    pool->ballPrefab = prefabs.ball;
    pool->ballShadowPrefab = prefabs.shadow;
    pool->bagPrefab = prefabs.bag;
    pool->ballInHolePrefab = prefabs.ballInHole;
    pool->ballCtrPrefab = prefabs.ballCtr;
    GameObject* tableObject = scene.CreateGameObject("GameTable");
    pool->table = tableObject->AddComponent<table::GameTable>();
    pool->table->tableTouch = tableObject->AddComponent<table::TouchRayReceiver>();
    pool->sighter = scene.CreateGameObject("GameSighter")->AddComponent<table::GameSighter>();
    pool->sighter->GetGameObject().SetActive(false);
    return {pool, virtualCamera};
}

}  // namespace banked::levels
