/*
 * Lays evenly spaced points along a straight segment above the table, scrolls the dash texture
 * over them and puts a dot at the far end. SetPointByDirection turns a start and a direction into
 * an end point and hands over to SetPointByPosition, which does the placing. The builders only
 * create and wire the scene objects; a line gets its place from the first SetPoint call.
 */
#include "table/controls/GameAimLine.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "table/view/PoolView.h"

namespace banked::table {

void GameAimLine::Initialize() {
    if (lineRenderer) lineRenderer->SetPositionCount(pointCount);
}

void GameAimLine::UpdateLine(float deltaTime) {
    if (!lineRenderer) return;
    // fmod keeps the offset between -1 and 1, so it does not grow and lose precision in a long
    // game. At speed 3 a frame of 0.02 s shifts it by -0.06.
    lineRenderer->textureOffset.x = std::fmod(lineRenderer->textureOffset.x - moveSpeed * deltaTime, 1.0f);
}

void GameAimLine::SetPointByPosition(float sx, float sy, float fx, float fy) {
    startPos = {sx, positionY, sy};
    finishPos = {fx, positionY, fy};
    // At least two points, or the division by n - 1 would be by zero. Five points over 8 units
    // give steps of 2.
    const int n = pointCount < 2 ? 2 : pointCount;
    deltaPos = (finishPos - startPos) / static_cast<float>(n - 1);
    if (lineRenderer) {
        lineRenderer->SetPositionCount(n);
        for (int i = 0; i < n; ++i) lineRenderer->SetPosition(i, startPos + deltaPos * static_cast<float>(i));
    }
    const engine::Vec3 d = finishPos - startPos;
    // This is the squared length: a line shorter than about 0.022 units is hidden with its dot.
    // Only the renderers are switched, so Show and Hide still work independently on the object.
    const bool visible = d.Dot(d) >= 0.0005f;
    if (lineRenderer) lineRenderer->SetEnabled(visible);
    if (point) {
        point->GetTransform().SetPosition(finishPos);
        point->SetEnabled(visible);
    }
}

void GameAimLine::SetPointByDirection(float sx, float sy, float dx, float dy) {
    direction = {dx, dy};
    // The direction is not normalized, so its length counts: (0.5, 0) at scale 2 draws 1 unit.
    SetPointByPosition(sx, sy, sx + lineScale * dx, sy + lineScale * dy);
}

void GameAimLine::Show() { GetGameObject().SetActive(true); }

void GameAimLine::Hide() { GetGameObject().SetActive(false); }

GameAimLine* BuildAimLine(engine::GameObject& parent, const std::string& name, engine::Color color,
                          float width, float scale) {
    engine::GameObject* o = parent.GetScene().CreateGameObject(name, &parent);
    auto* line = o->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = width;
    line->texture = "aim_dash";
    line->textureTiling = 3.0f;
    line->startColor = color;
    line->endColor = engine::Color{color.r, color.g, color.b, static_cast<uint8_t>(color.a * 0.6f)};
    auto* aim = o->AddComponent<GameAimLine>();
    aim->lineRenderer = line;
    aim->lineScale = scale;
    // The dot is a child of the line's object, so Show and Hide take it along.
    engine::GameObject* dot = parent.GetScene().CreateGameObject(name + "_Point", o);
    auto* sprite = dot->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite("aim_dot");
    sprite->size = {0.1f, 0.1f};
    sprite->color = color;
    aim->point = sprite;
    return aim;
}

engine::GameObject* BuildGhostBall(engine::GameObject& parent, float radius) {
    engine::GameObject* circle = parent.GetScene().CreateGameObject("GO_Circle", &parent);
    circle->GetTransform().SetPosition({0, kLineY + 0.01f, 0});
    auto* ghost = circle->AddComponent<engine::SpriteRenderer>();
    ghost->SetSprite("ghost_ball");
    ghost->size = {2 * radius, 2 * radius};
    return circle;
}

}  // namespace banked::table
