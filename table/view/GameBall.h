#pragma once
// One ball on the table: follows its record in the pool core (placed at once or gliding at
// the sync speed), turns with the library's orientation so numbers and stripes roll, shows
// and hides with the ball's alive flag, pulses when the sight lands on it, and can be tapped.
#include <memory>
#include <string>

#include "core/pool/PoolCore.h"
#include "table/view/BallRenderer.h"
#include "table/view/BallGlide.h"
#include "table/helpers/TouchRayReceiver.h"

namespace banked::table {

class GameBall : public engine::Component {
  public:
    BallRenderer* meshRenderer = nullptr;
    TouchRayReceiver* rayReceiver = nullptr;
    std::shared_ptr<core::BallInfo> ballInfo;
    engine::Vec2 tilling{}, offset{};
    BallGlide tween;
    bool isSetSprite = false;
    bool isAimed = false;
    std::string lastAnimation;  // the animation state played last ("ani_ball_aim", ...)

    void Awake() override;
    void Update(float dt) override;

    void Initialize();
    void Binding(const std::shared_ptr<core::BallInfo>& info);
    void Unbinding();
    void Show();
    void Hide();
    void Clear();
    void EnableTouch();
    void DisableTouch();
    void PlayInAni();
    bool Equals(int idx) const { return ballInfo && ballInfo->idx == idx; }

    void OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info, core::PoolUpdateType updateType,
                            const core::BallUpdateDone& onFinish);
    void OnEvent_UpdateSight(const core::SightInfo& sightInfo);
    void OnEvent_OnClick(const engine::RaycastHit& hit);

  private:
    void Play(const std::string& state);
    float baseRadius_ = 0.17f;
    float aniTime_ = -1;  // seconds into the running animation, < 0 when none
};

}  // namespace banked::table
