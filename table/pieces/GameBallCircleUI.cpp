/*
 * Shows the rings named by a circle record at their scales, then throws the whole piece to the
 * circle's centre. Binding must come before JumpToTable, which otherwise only warns and reports
 * completion.
 */
#include "table/pieces/GameBallCircleUI.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace banked::table {

void GameBallCircleUI::Binding(const BallCircleMark& info) {
    ballCircleInfo = info;
    isBound = true;
    // Only the rings the circle has are shown, each at its detail's scale.
    for (auto* ring : rings) {
        if (ring) ring->GetGameObject().SetActive(false);
    }
    for (const auto& detail : info.details) {
        // The range is tested first, so the null check never indexes outside rings. A bad detail
        // is skipped and the others still show.
        if (detail.number < 0 || detail.number >= static_cast<int>(rings.size()) ||
            !rings[size_t(detail.number)]) {
            LogWarning("GameBallCircleUI",
                       "a circle detail names ring " + std::to_string(detail.number) + ", which has no ring");
            continue;
        }
        engine::GameObject& ring = rings[size_t(detail.number)]->GetGameObject();
        ring.GetTransform().SetLocalScale({detail.scale, detail.scale, detail.scale});
        ring.SetActive(true);
    }
}

void GameBallCircleUI::JumpToTable(std::function<void()> onFinish, float delay) {
    ClearAni();
    if (!isBound) {
        LogWarning("GameBallCircleUI", "a circle piece without a circle was asked to jump");
        if (onFinish) onFinish();
        return;
    }
    // The extra 0.33 s plus the 0.5 s jump makes 0.83 s, the flight time of a ball, so both land
    // together when given the same delay.
    StartJump(TableTarget(ballCircleInfo.posx, ballCircleInfo.posy), kJumpPower, kJumpSeconds,
              delay + kExtraWait);
    Finish(std::move(onFinish));
}

}  // namespace banked::table
