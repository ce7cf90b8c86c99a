/*
 * Moves a ball's shadow from the same core updates as the ball, with its own glide. centre_ holds
 * the ball's unshifted position and is what the glide steps; the transform gets centre_ plus the
 * outward offset. Keeping them apart stops the offset from being added again on each step.
 */
#include "table/view/GameBallShadow.h"

#include "engine/kit/ExtentionFun.h"
#include "engine/scene/GameObject.h"
#include "table/view/PoolView.h"

namespace banked::table {

using core::PoolCore;
using core::PoolUpdateType;

void GameBallShadow::Awake() {
    if (!sprite) sprite = GetGameObject().GetComponent<engine::SpriteRenderer>();
}

// Each axis is shifted by its share of the way to the cushion times half a radius. With right =
// 1000 and a ball at 500 in core units, x moves out by a quarter of the radius. A zero edge gives
// no shift instead of a division by zero.
engine::Vec3 GameBallShadow::ShadowOffset(engine::Vec3 p, const core::DeskInfo& desk, int radius) {
    const float w2p = core::PoolDefine::WORLD2PHYSIC;
    const float k = (static_cast<float>(radius) * 0.5f) / w2p;
    const float ox = desk.right != 0 ? p.x * w2p / static_cast<float>(desk.right) * k : 0.0f;
    const float oz = desk.top != 0 ? p.z * w2p / static_cast<float>(desk.top) * k : 0.0f;
    return {p.x + ox, p.y, p.z + oz};
}

// Record and desk are stored first, since the first update below already uses both.
void GameBallShadow::Binding(const std::shared_ptr<core::BallInfo>& info, const core::DeskInfo& desk) {
    ballInfo = info;
    deskInfo = desk;
    PoolCore::current().onUpdateBall.Add(this, &GameBallShadow::OnEvent_UpdateBall);
    OnEvent_UpdateBall(info, PoolUpdateType::None, {});
}

void GameBallShadow::Unbinding() {
    PoolCore::current().onUpdateBall.Remove(this, &GameBallShadow::OnEvent_UpdateBall);
}

void GameBallShadow::Show() { GetGameObject().SetActive(true); }

void GameBallShadow::Hide() {
    tween.Kill();
    GetGameObject().SetActive(false);
}

void GameBallShadow::Clear() { engine::ExtentionFun::Push(&GetGameObject()); }

void GameBallShadow::OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info,
                                        PoolUpdateType updateType, const core::BallUpdateDone&) {
    if (!info || !ballInfo || info->idx != ballInfo->idx) return;
    ballInfo = info;
    if (sprite && info->radius > 0) {
        // The sprite is 2.5 radii wide against the ball's 2, which leaves a soft rim showing
        // around it.
        const float d = ToWorld(info->radius) * 2.5f;
        sprite->size = {d, d};
    }
    const engine::Vec3 target = ToWorld(info->posx, info->posy, GetTransform().Position().y);
    if (updateType == PoolUpdateType::None) {
        tween.Kill();
        centre_ = target;
        GetTransform().SetPosition(ShadowOffset(centre_, deskInfo, info->radius));
    } else if (updateType == PoolUpdateType::Lerp) {
        tween.Kill();
        // No callback is passed on: this handler leaves onFinish uncalled, and GameBall reports
        // the arrival.
        tween.Start(target, {});
    }
    const bool alive = info->alive == 1;
    if (alive != GetGameObject().ActiveSelf()) GetGameObject().SetActive(alive);
    if (!alive && tween.running) {
        tween.Kill();
        centre_ = target;
        GetTransform().SetPosition(ShadowOffset(centre_, deskInfo, info->radius));
    }
}

void GameBallShadow::Update(float dt) {
    if (!tween.running || !ballInfo) return;
    // The offset is worked out anew each frame because it changes as the ball crosses the table.
    tween.Step(centre_, core::PoolDefine::BALLSYNCSPEED, dt);
    GetTransform().SetPosition(ShadowOffset(centre_, deskInfo, ballInfo->radius));
}

}  // namespace banked::table
