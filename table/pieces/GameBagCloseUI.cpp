/*
 * Builds the piece's flight as one sequence: a jump to 0.1 above the pocket, then a drop joined
 * with a full turn, 0.5 + 0.66 = 1.16 s after the delay.
 */
#include "table/pieces/GameBagCloseUI.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace banked::table {

void GameBagCloseUI::JumpToTable(std::function<void()> onFinish, float delay) {
    ClearAni();
    if (!isBound) {
        LogWarning("GameBagCloseUI", "a seal piece without a pocket was asked to jump");
        // Reports even without a jump, so a caller counting landed pieces is not left waiting.
        if (onFinish) onFinish();
        return;
    }
    const engine::Vec3 target = TableTarget(holeCloseInfo.posx, holeCloseInfo.posy);
    StartJump(target + engine::Vec3{0, kHover, 0}, kJumpPower, kJumpSeconds, delay);
    engine::Transform& t = GetTransform();
    auto settle = engine::DOMoveY(t, target.y, kSettleSeconds);
    settle->SetEase(JumpEase());
    sequence->Append(settle);
    auto turn = engine::DOLocalRotate(t, {0, 360, 0}, kSettleSeconds);
    turn->SetRelative().SetEase(engine::Ease::InOutCubic);
    sequence->Join(turn);
    // The resting place is the pocket itself, not the hover point handed to StartJump.
    targetPos = target;
    Finish(std::move(onFinish));
}

}  // namespace banked::table
