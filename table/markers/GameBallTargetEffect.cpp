/*
 * Moves a particle effect to its ball's table position on each update of that ball, keeping its
 * own height. Binding subscribes and places it at once; Unbinding must come before Clear, which
 * only returns the object to the pool.
 */
#include "table/markers/GameBallTargetEffect.h"

#include "engine/kit/ExtentionFun.h"
#include "engine/scene/GameObject.h"
#include "table/markers/GameBallTrail.h"
#include "table/view/PoolView.h"

namespace banked::table {

void GameBallTargetEffect::Awake() {
    if (!particle) particle = GetGameObject().GetComponent<engine::ParticleSystem>();
    if (trailColors.empty()) trailColors = BallColors();
}

void GameBallTargetEffect::Binding(const std::shared_ptr<core::BallInfo>& info) {
    ballInfo = info;
    core::PoolCore::current().onUpdateBall.Add(this, &GameBallTargetEffect::OnEvent_UpdateBall);
    // Feeds the current state through the handler, so the glow does not wait at its old place for
    // the ball's next update.
    if (info) OnEvent_UpdateBall(info, core::PoolUpdateType::None, {});
}

void GameBallTargetEffect::Unbinding() {
    core::PoolCore::current().onUpdateBall.Remove(this, &GameBallTargetEffect::OnEvent_UpdateBall);
}

void GameBallTargetEffect::Clear() { engine::ExtentionFun::Push(&GetGameObject()); }

void GameBallTargetEffect::OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info,
                                              core::PoolUpdateType, const core::BallUpdateDone&) {
    if (!info || !ballInfo || info->idx != ballInfo->idx) return;
    ballInfo = info;
    GetTransform().SetPosition(ToWorld(info->posx, info->posy, GetTransform().Position().y));
    // Initialize resets this flag, so a reused effect takes its new ball's colour. The index
    // wraps: with 16 colours, ball 17 would get colour 1.
    if (!isSetColor && particle && !trailColors.empty()) {
        isSetColor = true;
        particle->startColor = trailColors[static_cast<size_t>(info->idx) % trailColors.size()];
    }
}

}  // namespace banked::table
