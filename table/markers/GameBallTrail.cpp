/*
 * Colours a trail for its ball and moves it with that ball through the pool core's update event.
 * Binding sets the colours, subscribes and then runs the handler once to place the trail. Clear
 * returns the object to the pool without unsubscribing, so Unbinding must come first.
 */
#include "table/markers/GameBallTrail.h"

#include "engine/kit/ExtentionFun.h"
#include "engine/scene/GameObject.h"
#include "table/view/PoolView.h"

namespace banked::table {

const std::vector<engine::Color>& BallColors() {
    using engine::Color;
    // Built once, on the first call, and indexed by ball number. Entries 9 to 15 repeat the
    // colours of 1 to 7, so ball 9 shares the yellow of ball 1.
    static const std::vector<Color> colors = {
        Color{255, 255, 255, 255}, Color{250, 200, 30, 255}, Color{30, 80, 210, 255}, Color{220, 40, 40, 255},
        Color{110, 40, 160, 255},  Color{250, 120, 20, 255}, Color{20, 140, 70, 255}, Color{140, 30, 30, 255},
        Color{40, 40, 40, 255},    Color{250, 200, 30, 255}, Color{30, 80, 210, 255}, Color{220, 40, 40, 255},
        Color{110, 40, 160, 255},  Color{250, 120, 20, 255}, Color{20, 140, 70, 255}, Color{140, 30, 30, 255},
    };
    return colors;
}

void GameBallTrail::Awake() {
    if (!trail) trail = GetGameObject().GetComponent<engine::TrailRenderer>();
}

void GameBallTrail::Binding(const std::shared_ptr<core::BallInfo>& info) {
    ballInfo = info;
    if (trail && info && !trailColors.empty()) {
        const engine::Color c = trailColors[static_cast<size_t>(info->idx) % trailColors.size()];
        trail->startColor = c;
        // Same colour with zero alpha, so the streak fades out along its length instead of
        // shifting in hue.
        trail->endColor = engine::Color{c.r, c.g, c.b, 0};
        trail->Clear();
    }
    core::PoolCore::current().onUpdateBall.Add(this, &GameBallTrail::OnEvent_UpdateBall);
    if (info) OnEvent_UpdateBall(info, core::PoolUpdateType::None, {});
}

void GameBallTrail::Unbinding() {
    core::PoolCore::current().onUpdateBall.Remove(this, &GameBallTrail::OnEvent_UpdateBall);
}

void GameBallTrail::Clear() { engine::ExtentionFun::Push(&GetGameObject()); }

void GameBallTrail::OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info, core::PoolUpdateType,
                                       const core::BallUpdateDone&) {
    // Every bound trail hears the updates of all balls, so other indexes are filtered out here.
    if (!info || !ballInfo || info->idx != ballInfo->idx) return;
    ballInfo = info;
    GetTransform().SetPosition(ToWorld(info->posx, info->posy, GetTransform().Position().y));
    GetGameObject().SetActive(info->alive == 1);
}

}  // namespace banked::table
