#pragma once
// The aim as the player sees it: the cue behind the cue ball, the dashed sight line to the
// ghost ball, the ghost ball, the object ball's and cue ball's departure lines, and the red
// point when the aim has snapped onto a ball's centre line. Also plays the cue strike: the
// cue draws back by the shot's force and thrusts; at contact it calls HitFinish.
#include <functional>
#include <memory>

#include "core/pool/PoolCore.h"
#include "engine/sprite/SpriteRenderer.h"
#include "table/controls/GameAimLine.h"

namespace banked::table {

class GameSighter : public engine::Component {
  public:
    GameAimLine* lineAim = nullptr;
    GameAimLine* lineTarget = nullptr;
    GameAimLine* lineCueBall = nullptr;
    engine::GameObject* circle = nullptr;
    engine::GameObject* redPoint = nullptr;
    engine::GameObject* cue = nullptr;  // turns about the cue ball; its child is the cue picture
    engine::SpriteRenderer* cueSprite = nullptr;
    bool isLineAniUpdate = true;
    std::shared_ptr<core::BallInfo> ballInfo;
    core::SightInfo sightInfo;
    std::function<void()> onHitFinish;
    bool isUpdate = true;

    // The strike animation's parameters.
    float forceNormalized = 0;
    bool isHit = false;
    float cueGap = 0.06f;         // between the tip and the ball at rest
    float cueMaxDraw = 0.9f;      // how far full power draws the cue back
    float drawSeconds = 0.35f;    // drawing back
    float thrustSeconds = 0.07f;  // forward to the ball
    float followSeconds = 0.3f;   // the cue lingers, then fades

    void Initialize();
    void Binding(const std::shared_ptr<core::BallInfo>& cueBall, const core::SightInfo& sight);
    void Unbinding();
    void UpdateSighter(float deltaTime);
    void HitAni(float normalizedForce, std::function<void()> onFinish);
    void HitFinish();
    void Show();
    void Hide();

    void OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info, core::PoolUpdateType updateType,
                            const core::BallUpdateDone& onFinish);
    void OnEvent_UpdateSight(const core::SightInfo& sight);

    void Update(float dt) override;
    // The cue's turn about the vertical axis for an aim: 0 degrees straight up the table.
    static float CueAngle(int aimx, int aimy);
    // A departure line's direction scaled to its ball's share of the two departure speeds.
    static engine::Vec2 DepartureLine(int vx, int vy, const core::SightInfo& sight);

  private:
    void SetAimTools(bool active);
    void PlaceCue(float pullBack, uint8_t alpha);
    float hitTime_ = -1;  // seconds into the strike, < 0 when none runs
    bool struck_ = false;
};

}  // namespace banked::table
