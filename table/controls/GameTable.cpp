/*
 * Touches on the table become aim vectors for the core. A tap aims along the line from the cue
 * ball to the tapped point; a drag measures the angle swept around the ball since lastPoint,
 * shapes it in ResponseAngle, turns currentDirect by it and passes the result to SendAim.
 * RotateAim joins the same path after the shaping. The core's aim events write currentDirect back,
 * so the next turn starts from the aim the core reported. Binding and Unbinding attach and detach
 * the handlers, while Show and Hide only switch touch on and off.
 */
#include "table/controls/GameTable.h"

#include <algorithm>
#include <cmath>

#include "core/model/TouchAim.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "table/view/PoolView.h"

namespace banked::table {

using core::PoolCore;

namespace {
engine::Vec2 NormalizedOrZero(engine::Vec2 v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y);
    // A tap on the ball's centre has no direction; it yields zero instead of a division by almost
    // nothing.
    return l > 1e-5f ? v / l : engine::Vec2{};
}
}  // namespace

void GameTable::Initialize() {
    angle = 0;
    currentDirect = fromDirect = toDirect = {};
}

void GameTable::Binding(const std::shared_ptr<core::BallInfo>& cueBall, const core::HitInfo& hitInfo) {
    ballInfo = cueBall;
    if (tableTouch) {
        tableTouch->onClick.Add(this, &GameTable::OnEvent_OnClick);
        tableTouch->onDown.Add(this, &GameTable::OnEvent_OnDown);
        tableTouch->onUp.Add(this, &GameTable::OnEvent_OnUp);
        tableTouch->onDragging.Add(this, &GameTable::OnEvent_OnDragging);
    }
    auto& core = PoolCore::current();
    core.onUpdateAim.Add(this, &GameTable::OnEvent_SetAim);
    core.onUpdateBall.Add(this, &GameTable::OnEvent_UpdateBall);
    // Without this the first drag would turn the zero vector left by Initialize instead of the
    // present aim.
    currentDirect = {static_cast<float>(hitInfo.aimx), static_cast<float>(hitInfo.aimy)};
}

void GameTable::Unbinding() {
    if (tableTouch) {
        tableTouch->onClick.Remove(this, &GameTable::OnEvent_OnClick);
        tableTouch->onDown.Remove(this, &GameTable::OnEvent_OnDown);
        tableTouch->onUp.Remove(this, &GameTable::OnEvent_OnUp);
        tableTouch->onDragging.Remove(this, &GameTable::OnEvent_OnDragging);
    }
    auto& core = PoolCore::current();
    core.onUpdateAim.Remove(this, &GameTable::OnEvent_SetAim);
    core.onUpdateBall.Remove(this, &GameTable::OnEvent_UpdateBall);
}

void GameTable::Show() {
    if (tableTouch) tableTouch->interactable = true;
}

void GameTable::Hide() {
    if (tableTouch) tableTouch->interactable = false;
}

void GameTable::OnEvent_SetAim(const core::HitInfo& hitInfo) {
    currentDirect = {static_cast<float>(hitInfo.aimx), static_cast<float>(hitInfo.aimy)};
}

void GameTable::OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info, core::PoolUpdateType,
                                   const core::BallUpdateDone&) {
    // Events for other balls are ignored; for the bound one the new record replaces the old, so
    // angles are measured from its latest position.
    if (info && ballInfo && info->idx == ballInfo->idx) ballInfo = info;
}

void GameTable::OnEvent_OnClick(const engine::RaycastHit& hit) {
    if (takeTap && takeTap(hit)) return;
    if (!ballInfo) return;
    if (audior) audior->PlaySound("sound_touch_aiming_01", 1.0f);
    // The table lies in the world's x-z plane, so world z pairs with the core's y.
    const engine::Vec2 d{hit.point.x - ToWorld(ballInfo->posx), hit.point.z - ToWorld(ballInfo->posy)};
    currentDirect = NormalizedOrZero(d);
    const core::FixedAim aim = core::TouchAim::TapAim(d.x, d.y);
    PoolCore::current().SetAim(aim.x, aim.y);
}

void GameTable::OnEvent_OnDown(const engine::RaycastHit& hit) {
    // Gives the first drag step its starting point; otherwise it would sweep from where the
    // previous touch ended.
    lastPoint = hit.point;
    deltaX = deltaY = 0;
}

void GameTable::OnEvent_OnUp(const engine::RaycastHit& hit) { lastPoint = hit.point; }

void GameTable::OnEvent_OnDragging(const engine::RaycastHit& hit) {
    if (ballInfo) {
        const engine::Vec2 c{ToWorld(ballInfo->posx), ToWorld(ballInfo->posy)};
        fromDirect = engine::Vec2{lastPoint.x, lastPoint.z} - c;
        toDirect = engine::Vec2{hit.point.x, hit.point.z} - c;
        const float dt = frameDeltaTime > 0 ? frameDeltaTime : GetScene().Time().deltaTime;
        // Only the angle around the ball counts, so the same finger travel turns the aim less the
        // farther it is from the ball.
        angle = ResponseAngle(SignedAngle(fromDirect, toDirect), dt);
        SendAim(RotateAndRound(currentDirect, angle));
    }
    // Moves on even without a ball, so a step covers only the travel since the previous one.
    lastPoint = hit.point;
}

void GameTable::RotateAim(float degrees) {
    angle = degrees;
    SendAim(RotateAndRound(currentDirect, degrees));
}

void GameTable::SendAim(engine::Vec2 v) {
    currentDirect = v;
    // floor goes towards minus infinity, where a bare cast would go towards zero: -0.5 becomes -1,
    // not 0.
    PoolCore::current().SetAim(static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)));
}

float GameTable::SignedAngle(engine::Vec2 from, engine::Vec2 to) {
    const double f2 = double(from.x) * from.x + double(from.y) * from.y;
    const double t2 = double(to.x) * to.x + double(to.y) * to.y;
    const double denominator = std::sqrt(f2 * t2);
    double unsignedAngle = 0;
    if (denominator >= 1e-15) {
        const double dot = double(from.x) * to.x + double(from.y) * to.y;
        // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. From
        // (1, 0) to (0, 1) the result is +90, and the other way round -90.
        unsignedAngle = std::acos(std::clamp(dot / denominator, -1.0, 1.0)) * 57.29578;
    }
    const double cross = double(from.x) * to.y - double(from.y) * to.x;
    return static_cast<float>(cross >= 0 ? unsignedAngle : -unsignedAngle);
}

float GameTable::ResponseAngle(float rawAngle, float deltaTime) const {
    // A top speed of zero or less turns the shaping off and also keeps the division below valid.
    if (angleSpeed.y <= 0) return rawAngle;
    // A frame of no length says nothing about speed: take the sweep as the slowest.
    const float rate = deltaTime > 0 ? std::abs(rawAngle) / deltaTime : 0.0f;
    // With the default speeds, 6 degrees in 0.025 s is 240 per second, so t = 0.5; anything slower
    // than 20 per second counts as 20.
    const float t = std::clamp(rate, angleSpeed.x, angleSpeed.y) / angleSpeed.y;
    return rawAngle * angleCurve.Evaluate(t);
}

engine::Vec2 GameTable::RotateAndRound(engine::Vec2 direct, float degrees) {
    const core::FixedAim turned = core::TouchAim::Turned(direct.x, direct.y, degrees);
    return {static_cast<float>(turned.x), static_cast<float>(turned.y)};
}

}  // namespace banked::table
