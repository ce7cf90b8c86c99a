/*
 * Adds the helpers a level needs to a pool that already exists: an assist component with its
 * circles and arrows, and a guide showing a goal line and ghost ball. The new objects hang beneath
 * the pool's object, and the components are wired to each other and to the shared prefabs before
 * the assist and the guide are handed back.
 */
#include "table/scenes/LevelTableParts.h"

#include "core/model/PoolDefine.h"
#include "engine/fx/LineRenderer.h"
#include "engine/kit/SourceCollection.h"
#include "engine/sprite/SpriteRenderer.h"
#include "table/controls/GameAimLine.h"
#include "table/controls/GameSighterGuide.h"
#include "table/markers/GameBallArrowLine.h"
#include "table/markers/GamePoolAssist.h"
#include "table/view/GamePool.h"
#include "table/view/PoolView.h"
#include "table/view/TablePrefabs.h"

namespace banked::table {

using engine::Color;
using engine::GameObject;

namespace {

// The goal line is drawn in the tutorial's gold so it reads apart from the player's own aim.
constexpr Color kGoalColor{255, 200, 60, 230};

// Line and circle share one root, so a single switch shows or hides both. The guide is returned
// switched off, and its user has to activate it.
GameSighterGuide* BuildSighterGuide(engine::Scene& scene, GameObject& parent) {
    GameObject* root = scene.CreateGameObject("GameSighterGuide", &parent);
    auto* guide = root->AddComponent<GameSighterGuide>();
    GameObject* lineObject = scene.CreateGameObject("GO_LineGuide", root);
    auto* line = lineObject->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.07f;
    line->texture = "aim_dash";
    line->textureTiling = 3.0f;
    line->startColor = kGoalColor;
    // Same gold, but the opacity falls from 230 to 150 along the line.
    line->endColor = Color{kGoalColor.r, kGoalColor.g, kGoalColor.b, 150};
    auto* aim = lineObject->AddComponent<GameAimLine>();
    aim->lineRenderer = line;
    aim->lineScale = 1.0f;
    guide->lineAim = aim;
    GameObject* circle = scene.CreateGameObject("GO_CircleGuide", root);
    circle->GetTransform().SetPosition({0, kLineY + 0.01f, 0});
    auto* ghost = circle->AddComponent<engine::SpriteRenderer>();
    ghost->SetSprite("ghost_ball");
    const float ballR = ToWorld(core::PoolDefine::BALLCIRCLERADIUS[0]);  // a ball's radius
    // The sprite's size is a full width, so the radius is doubled to match a ball's outline.
    ghost->size = {2 * ballR, 2 * ballR};
    ghost->color = kGoalColor;
    guide->circle = circle;
    root->SetActive(false);
    return guide;
}

}  // namespace

// Nothing here looks for parts added earlier: a second call on the same pool would add a second
// assist, arrow line and guide.
LevelTableParts AddLevelTableParts(engine::Scene& scene, GamePool& gamePool) {
    const TablePrefabs& prefabs = TablePrefabs::Get();
    GameObject& poolObject = gamePool.GetGameObject();
    LevelTableParts parts;
    parts.poolAssist = poolObject.AddComponent<GamePoolAssist>();
    parts.poolAssist->ballCirclePrefab = prefabs.ballCircle;
    parts.poolAssist->ballTargetEffectPrefab = prefabs.ballTargetEffect;
    parts.poolAssist->ballTrailPrefab = prefabs.ballTrail;
    parts.poolAssist->bagClosePrefab = prefabs.bagClose;
    parts.poolAssist->ballCircleContent = scene.CreateGameObject("GO_BallCircles", &poolObject);
    GameObject* arrows = scene.CreateGameObject("GameBallArrowLine", &poolObject);
    auto* arrowLine = arrows->AddComponent<GameBallArrowLine>();
    // The arrow line's own object also serves as the parent for its arrows.
    arrowLine->arrowContent = arrows;
    arrowLine->arrowBluePrefab = prefabs.arrowBlue;
    arrowLine->arrowYellowPrefab = prefabs.arrowYellow;
    parts.poolAssist->arrowLine = arrowLine;

    parts.sighterGuide = BuildSighterGuide(scene, poolObject);
    auto* registry = poolObject.GetComponent<engine::SourceCollection>();
    // A registry already on the pool is kept, so its earlier entries stay together with the guide.
    if (!registry) registry = poolObject.AddComponent<engine::SourceCollection>();
    registry->AddSceneObject(&parts.sighterGuide->GetGameObject());
    return parts;
}

}  // namespace banked::table
