/*
 * Lets the player drag a ball by its ring and reports each move as a message. Binding subscribes
 * to the receiver's touches and to PoolCore's ball updates. A touch goes through Move and
 * MoveStep, which work out a bounded position and broadcast it, but the ring itself moves only
 * when onUpdateBall brings the ball's new place back. SetBallRange has to give the bounds before
 * the first drag.
 */
#include "table/controls/GameBallCtr.h"

#include <algorithm>
#include <cmath>

#include "engine/kit/ExtentionFun.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/GameObject.h"
#include "table/messages/DataEventType.h"
#include "table/messages/GameCtrUpdateType.h"
#include "table/view/PoolView.h"

namespace banked::table {

using core::PoolCore;

void GameBallCtr::Awake() {
    if (!rayReceiver) rayReceiver = GetGameObject().GetComponent<TouchRayReceiver>();
    if (!ring) ring = GetGameObject().GetComponent<engine::SpriteRenderer>();
}

void GameBallCtr::SetBallRange(int left, int top, int right, int bottom) {
    l = left;
    t = top;
    r = right;
    b = bottom;
}

void GameBallCtr::Binding(const std::shared_ptr<core::BallInfo>& info) {
    ballInfo = info;
    PoolCore::current().onUpdateBall.Add(this, &GameBallCtr::OnEvent_UpdateBall);
    if (rayReceiver) {
        rayReceiver->onDown.Add(this, &GameBallCtr::OnEvent_OnDown);
        rayReceiver->onUp.Add(this, &GameBallCtr::OnEvent_OnUp);
        rayReceiver->onDragging.Add(this, &GameBallCtr::OnEvent_OnDragging);
        rayReceiver->onClick.Add(this, &GameBallCtr::OnEvent_OnClick);
    }
    // Puts the ring on its ball at once instead of waiting for the first update.
    if (info) OnEvent_UpdateBall(info, core::PoolUpdateType::None, {});
}

void GameBallCtr::Unbinding() {
    PoolCore::current().onUpdateBall.Remove(this, &GameBallCtr::OnEvent_UpdateBall);
    if (rayReceiver) {
        rayReceiver->onDown.Remove(this, &GameBallCtr::OnEvent_OnDown);
        rayReceiver->onUp.Remove(this, &GameBallCtr::OnEvent_OnUp);
        rayReceiver->onDragging.Remove(this, &GameBallCtr::OnEvent_OnDragging);
        rayReceiver->onClick.Remove(this, &GameBallCtr::OnEvent_OnClick);
    }
}

void GameBallCtr::Show() { GetGameObject().SetActive(true); }
void GameBallCtr::Hide() { GetGameObject().SetActive(false); }
// The subscriptions are left alone here; only Unbinding removes them.
void GameBallCtr::Clear() { engine::ExtentionFun::Push(&GetGameObject()); }

void GameBallCtr::OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info, core::PoolUpdateType,
                                     const core::BallUpdateDone&) {
    if (!info || !ballInfo || info->idx != ballInfo->idx) return;
    ballInfo = info;
    // Keeps the ring's own height and takes just the ball's place on the table.
    GetTransform().SetPosition(ToWorld(info->posx, info->posy, GetTransform().Position().y));
}

void GameBallCtr::OnEvent_OnDown(const engine::RaycastHit& hit) {
    lastPoint = hit.point;
    // Both points are the same, so a press reports a start with no travel.
    Move(hit.point, hit.point, GameCtrUpdateType::Start);
}

void GameBallCtr::OnEvent_OnDragging(const engine::RaycastHit& hit) {
    Move(lastPoint, hit.point, GameCtrUpdateType::Async);
    lastPoint = hit.point;
}

void GameBallCtr::OnEvent_OnUp(const engine::RaycastHit& hit) {
    Move(lastPoint, hit.point, GameCtrUpdateType::End);
    lastPoint = hit.point;
}

void GameBallCtr::OnEvent_OnClick(const engine::RaycastHit&) {
    if (ballInfo) engine::MsgCenter::Broadcast(DataEventType::GameFreeballClick, *ballInfo, false);
}

// Adds the finger's travel to the ring's present position, so the ball keeps its offset from the
// finger instead of jumping under it. It works on a copy, leaving the bound ballInfo as it was,
// and needs ballInfo to be set, which Move checks first.
core::BallInfo GameBallCtr::MoveStep(engine::Vec3 from, engine::Vec3 to, GameCtrUpdateType type) {
    core::BallInfo record = *ballInfo;
    const engine::Vec3 here = GetTransform().Position();
    const float w2p = core::PoolDefine::WORLD2PHYSIC;
    const float tx = here.x + (to.x - from.x), tz = here.z + (to.z - from.z);
    record.posx = static_cast<int>(std::floor(tx * w2p));
    record.posy = static_cast<int>(std::floor(tz * w2p));
    // The radius is taken off both sides so that the whole ball stays inside. The test before each
    // clamp matters because std::clamp is undefined when low exceeds high: with bounds 0 and 100
    // and a radius of 60 the limits would be 60 and 40, so the ball goes to 50. On the y axis t is
    // the larger bound.
    const int rad = record.radius;
    // A table narrower than a ball leaves no room: keep the ball at the middle of the bounds.
    record.posx = (l + rad <= r - rad) ? std::clamp(record.posx, l + rad, r - rad) : (l + r) / 2;
    record.posy = (b + rad <= t - rad) ? std::clamp(record.posy, b + rad, t - rad) : (b + t) / 2;
    if (type == GameCtrUpdateType::End) {
        auto& core = PoolCore::current();
        // Asked only on release, with the bounds as left, bottom, right, top, an order unlike
        // SetBallRange's.
        if (core.preview) core.preview->GetVaildPosition(record, l, b, r, t);
    }
    return record;
}

void GameBallCtr::Move(engine::Vec3 from, engine::Vec3 to, GameCtrUpdateType type) {
    if (!ballInfo) return;
    const core::BallInfo record = MoveStep(from, to, type);
    engine::MsgCenter::Broadcast(DataEventType::GameFreeballUpdate, record, type, false);
}

void GameBallCtr::Update(float dt) {
    if (!ring) return;
    // A slow breathing of the ring says "this ball can be moved".
    pulse_ = std::fmod(pulse_ + dt, 1.2f);
    // Alpha swings between 60 and 240, so it fits the byte: 240 at 0.3 seconds, 60 at 0.9, then
    // round again after 1.2.
    ring->color.a = static_cast<uint8_t>(150 + 90 * std::sin(pulse_ / 1.2f * 6.2831853f));
}

}  // namespace banked::table
