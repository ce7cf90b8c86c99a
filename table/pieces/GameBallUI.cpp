#include "table/pieces/GameBallUI.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "table/view/PoolView.h"

namespace banked::table {

void GameBallUI::Awake() {
    if (!meshRenderer) meshRenderer = GetGameObject().GetComponent<BallRenderer>();
}

void GameBallUI::Initialize() { SceneObjectUI::Initialize(); }

void GameBallUI::Binding(const std::shared_ptr<core::BallInfo>& info) {
    ballInfo = info;
    if (!info) return;
    if (info->radius > 0) ballRadius = ToWorld(info->radius);
    if (meshRenderer) {
        meshRenderer->number = info->idx;
        meshRenderer->radius = ballRadius * GetTransform().LossyScale().x;
    }
    GetTransform().SetLocalRotation(ToViewRotation(*info));
}

void GameBallUI::JumpToTable(std::function<void()> onFinish, float delay) {
    ClearAni();
    if (!ballInfo) {
        // Nothing to land on; the caller's count of landed pieces must still come down.
        LogWarning("GameBallUI", "a ball piece without a ball was asked to jump");
        if (onFinish) onFinish();
        return;
    }
    StartJump(TableTarget(ballInfo->posx, ballInfo->posy), kJumpPower, kJumpSeconds, delay);
    Finish(std::move(onFinish));
}

void GameBallUI::ApplyLift(float magnify, float lift) {
    // The ball is drawn by radius, not by the transform's scale.
    if (meshRenderer) meshRenderer->radius = ballRadius * GetTransform().LossyScale().x * magnify;
    SceneObjectUI::ApplyLift(magnify, lift);
}

}  // namespace banked::table
