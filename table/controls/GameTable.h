#pragma once
// The table surface as an aiming pad. A tap turns the cue straight at the tapped point; a
// drag turns the current aim by the angle the finger sweeps around the cue ball, shaped by a
// response curve so slow sweeps give fine control and fast ones turn quickly. A mode may take
// a tap for itself first (a pocket called): a tap it takes turns no aim.
#include <functional>
#include <memory>

#include "core/pool/PoolCore.h"
#include "engine/core/Curve.h"
#include "table/helpers/Audior.h"
#include "table/helpers/TouchRayReceiver.h"

namespace banked::table {

class GameTable : public engine::Component {
  public:
    TouchRayReceiver* tableTouch = nullptr;
    engine::Vec2 angleSpeed{20, 480};  // degrees per second: slowest and fastest sweep told apart
    engine::AnimationCurve angleCurve = engine::AnimationCurve::Linear(0.25f, 1.0f);
    Audior* audior = nullptr;
    std::shared_ptr<core::BallInfo> ballInfo;
    engine::Vec3 lastPoint{};
    float angle = 0;
    engine::Vec2 currentDirect{}, fromDirect{}, toDirect{};
    float deltaX = 0, deltaY = 0;
    // The frame time the response is measured against (the scene's when 0).
    float frameDeltaTime = 0;
    // Asked first on every tap; true when the mode used the tap, which then aims nothing.
    std::function<bool(const engine::RaycastHit&)> takeTap;

    void Initialize();
    void Binding(const std::shared_ptr<core::BallInfo>& cueBall, const core::HitInfo& hitInfo);
    void Unbinding();
    void Show();
    void Hide();

    void OnEvent_OnClick(const engine::RaycastHit& hit);
    void OnEvent_OnDown(const engine::RaycastHit& hit);
    void OnEvent_OnUp(const engine::RaycastHit& hit);
    void OnEvent_OnDragging(const engine::RaycastHit& hit);
    void OnEvent_SetAim(const core::HitInfo& hitInfo);
    void OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info, core::PoolUpdateType updateType,
                            const core::BallUpdateDone& onFinish);

    // Turns the aim by `degrees` as a drag would (without the response), for the arrow keys.
    void RotateAim(float degrees);

    // The pieces of a drag step, public for tests.
    static float SignedAngle(engine::Vec2 from, engine::Vec2 to);
    float ResponseAngle(float rawAngle, float deltaTime) const;
    // `direct` turned by `degrees`, scaled to a fixed-point unit vector and rounded toward the turn.
    static engine::Vec2 RotateAndRound(engine::Vec2 direct, float degrees);

  private:
    void SendAim(engine::Vec2 v);
};

}  // namespace banked::table
