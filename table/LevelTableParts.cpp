/*
 * Adds the level markers and the tutorial's still sight to a GamePool's own object, using the
 * templates in TablePrefabs. The markers hang on a new GamePoolAssist, which is given its
 * templates, a parent object for the ball circles and an arrow-line component. Both results come
 * back in LevelTableParts.
 */
#include "table/LevelTableParts.h"

#include "engine/kit/SourceCollection.h"
#include "table/controls/GameSighterGuide.h"
#include "table/markers/GameBallArrowLine.h"
#include "table/markers/GamePoolAssist.h"
#include "table/GamePool.h"
#include "table/TablePrefabs.h"

namespace banked::table {

using engine::GameObject;

LevelTableParts AddLevelTableParts(engine::Scene& scene, GamePool& gamePool) {
    const TablePrefabs& prefabs = TablePrefabs::Get();
    GameObject& poolObject = gamePool.GetGameObject();
    LevelTableParts parts;
    parts.poolAssist = poolObject.AddComponent<GamePoolAssist>();
    parts.poolAssist->ballCirclePrefab = prefabs.ballCircle;
    parts.poolAssist->ballTargetEffectPrefab = prefabs.ballTargetEffect;
    parts.poolAssist->pocketMarkPrefab = prefabs.pocketMark;
    parts.poolAssist->ballTrailPrefab = prefabs.ballTrail;
    parts.poolAssist->bagClosePrefab = prefabs.bagClose;
    parts.poolAssist->ballCircleContent = scene.CreateGameObject("GO_BallCircles", &poolObject);
    // One object serves twice: it carries the arrow component and is the parent named in
    // arrowContent.
    GameObject* arrows = scene.CreateGameObject("GameBallArrowLine", &poolObject);
    auto* arrowLine = arrows->AddComponent<GameBallArrowLine>();
    arrowLine->arrowContent = arrows;
    arrowLine->arrowBluePrefab = prefabs.arrowBlue;
    arrowLine->arrowYellowPrefab = prefabs.arrowYellow;
    parts.poolAssist->arrowLine = arrowLine;

    // The tutorial's still sight: the table's template, named as the tutorial looks it up.
    GameObject* guide = scene.Instantiate(prefabs.sighterGuide, &poolObject);
    parts.sighterGuide = guide ? guide->GetComponent<GameSighterGuide>() : nullptr;
    // Without a guide the markers are still returned, and sighterGuide stays null, so callers must
    // test it.
    if (!parts.sighterGuide) return parts;
    guide->SetName("GameSighterGuide");
    // A registry already on the object is reused, so the guide joins the entries it holds.
    auto* registry = poolObject.GetComponent<engine::SourceCollection>();
    if (!registry) registry = poolObject.AddComponent<engine::SourceCollection>();
    registry->AddSceneObject(&parts.sighterGuide->GetGameObject());
    return parts;
}

}  // namespace banked::table
