#pragma once
// A placement handle over a ball the player may put anywhere free: dragging it moves the ball
// within the table, one radius inside the cushions, and on release the core's preview finds
// the nearest spot clear of the other balls. It moves only through the core's ball updates.
#include <memory>

#include "core/pool/PoolCore.h"
#include "engine/sprite/SpriteRenderer.h"
#include "table/messages/GameCtrUpdateType.h"
#include "table/helpers/TouchRayReceiver.h"

namespace banked::table {

class GameBallCtr : public engine::Component {
  public:
    TouchRayReceiver* rayReceiver = nullptr;
    engine::SpriteRenderer* ring = nullptr;
    std::shared_ptr<core::BallInfo> ballInfo;
    engine::Vec3 lastPoint{};
    int l = 0, t = 0, r = 0, b = 0;

    void Awake() override;
    void Update(float dt) override;

    void Initialize() {}
    void SetBallRange(int left, int top, int right, int bottom);
    void Binding(const std::shared_ptr<core::BallInfo>& info);
    void Unbinding();
    void Show();
    void Hide();
    void Clear();
    bool Equals(int idx) const { return ballInfo && ballInfo->idx == idx; }

    void OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info, core::PoolUpdateType updateType,
                            const core::BallUpdateDone& onFinish);
    void OnEvent_OnDown(const engine::RaycastHit& hit);
    void OnEvent_OnDragging(const engine::RaycastHit& hit);
    void OnEvent_OnUp(const engine::RaycastHit& hit);
    void OnEvent_OnClick(const engine::RaycastHit& hit);

    // One step of the drag: the record the handle announces (clamped; made valid at the end).
    core::BallInfo MoveStep(engine::Vec3 from, engine::Vec3 to, GameCtrUpdateType type);

  private:
    void Move(engine::Vec3 from, engine::Vec3 to, GameCtrUpdateType type);
    float pulse_ = 0;
};

}  // namespace banked::table
