#pragma once
// One dashed aim line on the table with a dot at its end; the dashes run along it.
#include <string>

#include "engine/fx/LineRenderer.h"
#include "engine/sprite/SpriteRenderer.h"

namespace banked::table {

class GameAimLine : public engine::Component {
  public:
    engine::LineRenderer* lineRenderer = nullptr;
    int pointCount = 2;
    float moveSpeed = 3;
    float positionY = 3.131f;
    float lineScale = 1;
    engine::SpriteRenderer* point = nullptr;
    engine::Vec3 startPos{}, finishPos{};
    engine::Vec2 direction{};
    engine::Vec3 deltaPos{};

    void Initialize();
    void UpdateLine(float deltaTime);
    void SetPointByPosition(float sx, float sy, float fx, float fy);
    void SetPointByDirection(float sx, float sy, float dx, float dy);
    void Show();
    void Hide();
    bool IsLineShown() const { return lineRenderer && lineRenderer->Enabled(); }
};

// A dashed aim line object named `name` under `parent`, with its end dot, in `color`; `width` in
// world units, `scale` the line's length per unit of direction.
GameAimLine* BuildAimLine(engine::GameObject& parent, const std::string& name, engine::Color color,
                          float width, float scale);
// The ghost ball at the end of a sight ("GO_Circle" under `parent`), `radius` in world units.
engine::GameObject* BuildGhostBall(engine::GameObject& parent, float radius);

}  // namespace banked::table
