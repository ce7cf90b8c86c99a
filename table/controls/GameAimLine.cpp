#include "table/controls/GameAimLine.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace banked::table {

void GameAimLine::Initialize() {
    if (lineRenderer) lineRenderer->SetPositionCount(pointCount);
}

void GameAimLine::UpdateLine(float deltaTime) {
    if (!lineRenderer) return;
    lineRenderer->textureOffset.x = std::fmod(lineRenderer->textureOffset.x - moveSpeed * deltaTime, 1.0f);
}

void GameAimLine::SetPointByPosition(float sx, float sy, float fx, float fy) {
    startPos = {sx, positionY, sy};
    finishPos = {fx, positionY, fy};
    const int n = pointCount < 2 ? 2 : pointCount;
    deltaPos = (finishPos - startPos) / static_cast<float>(n - 1);
    if (lineRenderer) {
        lineRenderer->SetPositionCount(n);
        for (int i = 0; i < n; ++i) lineRenderer->SetPosition(i, startPos + deltaPos * static_cast<float>(i));
    }
    const engine::Vec3 d = finishPos - startPos;
    const bool visible = d.Dot(d) >= 0.0005f;
    if (lineRenderer) lineRenderer->SetEnabled(visible);
    if (point) {
        point->GetTransform().SetPosition(finishPos);
        point->SetEnabled(visible);
    }
}

void GameAimLine::SetPointByDirection(float sx, float sy, float dx, float dy) {
    direction = {dx, dy};
    SetPointByPosition(sx, sy, sx + lineScale * dx, sy + lineScale * dy);
}

void GameAimLine::Show() { GetGameObject().SetActive(true); }

void GameAimLine::Hide() { GetGameObject().SetActive(false); }

}  // namespace banked::table
