#pragma once
// A ball of the level's opening picture: drawn as the table's ball of that number, turned as
// the ball lies, and thrown from its slot onto the ball's place on the table.
#include <memory>

#include "core/model/BallInfo.h"
#include "table/view/BallRenderer.h"
#include "table/pieces/SceneObjectUI.h"

namespace banked::table {

class GameBallUI : public SceneObjectUI {
  public:
    BallRenderer* meshRenderer = nullptr;
    std::shared_ptr<core::BallInfo> ballInfo;
    float ballRadius = 0.17f;  // world units at scale 1, from the bound ball

    static constexpr float kJumpPower = 5.0f;
    static constexpr float kJumpSeconds = 0.83f;

    void Awake() override;
    void Initialize() override;
    void Binding(const std::shared_ptr<core::BallInfo>& info);
    void Unbinding() {}
    void JumpToTable(std::function<void()> onFinish, float delay) override;

  protected:
    void ApplyLift(float magnify, float lift) override;
};

}  // namespace banked::table
