/*
 * Keeps one ball's view in step with its record in the current pool core. Binding subscribes to
 * ball and sight events, then feeds its own ball handler once so the view is placed before the
 * first event arrives. The handlers apply rotation and visibility at once, but leave gliding to
 * tween and animation to lastAnimation and aniTime_, which Update advances by frame time. An
 * object being used again needs Initialize before Binding, because that clears the flag guarding
 * the ball number.
 */
#include "table/view/GameBall.h"

#include <algorithm>
#include <cmath>

#include "engine/kit/ExtentionFun.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/GameObject.h"
#include "table/messages/DataEventType.h"
#include "table/view/PoolView.h"

namespace banked::table {

using core::PoolCore;
using core::PoolUpdateType;

namespace {
constexpr float kAimAniSeconds = 0.35f;
constexpr float kInAniSeconds = 0.5f;
}  // namespace

void GameBall::Awake() {
    if (!meshRenderer) meshRenderer = GetGameObject().GetComponent<BallRenderer>();
    if (!rayReceiver) rayReceiver = GetGameObject().GetComponent<TouchRayReceiver>();
}

void GameBall::Initialize() {
    isSetSprite = false;
    isAimed = false;
    tilling = {};
    offset = {};
    aniTime_ = -1;
}

void GameBall::Binding(const std::shared_ptr<core::BallInfo>& info) {
    ballInfo = info;
    auto& core = PoolCore::current();
    core.onUpdateBall.Add(this, &GameBall::OnEvent_UpdateBall);
    core.onUpdateSight.Add(this, &GameBall::OnEvent_UpdateSight);
    OnEvent_UpdateBall(info, PoolUpdateType::None, {});
}

// Removes the handlers from whichever core is current now, so this has to run before another core
// becomes current.
void GameBall::Unbinding() {
    auto& core = PoolCore::current();
    core.onUpdateBall.Remove(this, &GameBall::OnEvent_UpdateBall);
    core.onUpdateSight.Remove(this, &GameBall::OnEvent_UpdateSight);
}

void GameBall::Show() { GetGameObject().SetActive(true); }

// A glide cut off here never calls its callback, unlike one interrupted by the alive flag, which
// is finished first.
void GameBall::Hide() {
    tween.Kill();
    GetGameObject().SetActive(false);
}

void GameBall::Clear() { engine::ExtentionFun::Push(&GetGameObject()); }

void GameBall::EnableTouch() {
    if (!rayReceiver) return;
    // Emptying the list first keeps repeated calls from stacking handlers, so one tap broadcasts
    // once; other listeners on this receiver go too.
    rayReceiver->onClick.Clear();
    rayReceiver->raycastTarget = true;
    rayReceiver->onClick.Add(this, &GameBall::OnEvent_OnClick);
}

void GameBall::DisableTouch() {
    if (!rayReceiver) return;
    rayReceiver->raycastTarget = false;
    rayReceiver->onClick.Remove(this, &GameBall::OnEvent_OnClick);
}

void GameBall::OnEvent_OnClick(const engine::RaycastHit&) {
    if (ballInfo) engine::MsgCenter::Broadcast(DataEventType::GameBallTouch, *ballInfo, false);
}

void GameBall::PlayInAni() {
    if (GetGameObject().ActiveInHierarchy()) Play("ani_ball_targetBall_in");
}

void GameBall::Play(const std::string& state) {
    lastAnimation = state;
    aniTime_ = 0;
}

void GameBall::OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info, PoolUpdateType updateType,
                                  const core::BallUpdateDone& onFinish) {
    if (!info || !ballInfo || info->idx != ballInfo->idx) return;
    ballInfo = info;
    if (!isSetSprite && meshRenderer) {
        isSetSprite = true;
        meshRenderer->number = info->idx;
    }
    // baseRadius_ keeps the unscaled size. Update multiplies it by the animation's scale, so the
    // scaling never builds up from frame to frame.
    if (meshRenderer && info->radius > 0) baseRadius_ = meshRenderer->radius = ToWorld(info->radius);
    auto& t = GetTransform();
    const engine::Vec3 here = t.Position();
    const engine::Vec3 target = ToWorld(info->posx, info->posy, here.y);
    if (updateType == PoolUpdateType::None) {
        t.SetPosition(target);
        if (onFinish) onFinish();
    } else if (updateType == PoolUpdateType::Lerp) {
        tween.Kill();
        tween.Start(target, onFinish);
    }
    t.SetLocalRotation(ToViewRotation(*info));
    const bool alive = info->alive == 1;
    if (alive != GetGameObject().ActiveSelf()) GetGameObject().SetActive(alive);
    // A hidden view never runs its glide: arrive at once so a countdown waiting on it finishes.
    if (!alive && tween.running) {
        auto done = std::move(tween.onComplete);
        tween.Kill();
        t.SetPosition(target);
        if (done) done();
    }
}

void GameBall::OnEvent_UpdateSight(const core::SightInfo& sightInfo) {
    if (!ballInfo) return;
    if (sightInfo.aimballIdx == ballInfo->idx) {
        // Sight updates can repeat while aimed at the same ball; the flag lets the pulse start
        // only on arrival, and leaving the ball rearms it.
        if (!isAimed) {
            isAimed = true;
            Play("ani_ball_aim");
        }
    } else {
        isAimed = false;
    }
}

void GameBall::Update(float dt) {
    auto& t = GetTransform();
    engine::Vec3 p = t.Position();
    if (tween.running && tween.Step(p, core::PoolDefine::BALLSYNCSPEED, dt)) {
        t.SetPosition(p);
        // Step has already cleared running. Taking the callback out before calling it lets it
        // start a new glide without losing that glide's own callback.
        auto done = std::move(tween.onComplete);
        tween.onComplete = nullptr;
        if (done) done();
    } else if (tween.running) {
        t.SetPosition(p);
    }
    if (aniTime_ < 0 || !meshRenderer) return;
    aniTime_ += dt;
    float scale = 1;
    if (lastAnimation == "ani_ball_aim") {
        // A short swell and back: the sight found this ball.
        const float k = std::min(aniTime_ / kAimAniSeconds, 1.0f);
        scale = 1 + 0.18f * std::sin(k * 3.14159265f);
        if (k >= 1) aniTime_ = -1;
    } else {
        // Grows in from nothing with a small overshoot.
        const float k = std::min(aniTime_ / kInAniSeconds, 1.0f);
        // u runs from -1 to 0: k = 0 gives 1 - 2.70158 + 1.70158 = 0, the peak near k = 0.58 is
        // about 1.1, and k = 1 gives exactly 1.
        const float c = 1.70158f, u = k - 1;
        scale = 1 + (c + 1) * u * u * u + c * u * u;
        if (k >= 1) aniTime_ = -1;
    }
    meshRenderer->radius = baseRadius_ * std::max(scale, 0.0f);
}

}  // namespace banked::table
