/*
 * Animates a potted ball in two timed phases, from a plan worked out once at the start. InHole
 * places the ball from its record, PlanDrop turns the entry speed into a drop point and a running
 * time, and Update then moves, sinks, shrinks and darkens the ball until the second phase ends and
 * the callback is reported. The path covers x and z only; height comes from a separate sink value
 * that also drives size and tint.
 */
#include "table/view/GameBallInHole.h"

#include <algorithm>
#include <cmath>

#include "engine/kit/ExtentionFun.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "table/view/PoolView.h"

namespace banked::table {

namespace {
constexpr float kSecondPhase = 1.0f;
constexpr float kFirstDrop = 0.55f;
constexpr float kSecondDrop = 0.6f;
// An entry speed (units/s) that drops the ball at the pocket's centre; each such speed more or
// less moves the drop point past the centre or short of it by the room the pocket leaves the
// ball (its radius less the ball's).
constexpr float kCentreDropSpeed = 65536.0f;

engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }
engine::Vec3 NormalizedOrZero(engine::Vec3 v) {
    const float l = v.Length();
    return l > 1e-5f ? v / l : engine::Vec3{};
}
// The formula alone gives 2^-10 at t = 0, so zero is returned explicitly to start without a small
// jump.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float InSine(float t) { return 1 - std::cos(t * 3.14159265f / 2); }
}  // namespace

void GameBallInHole::Awake() {
    if (!meshRenderer) meshRenderer = GetGameObject().GetComponent<BallRenderer>();
}

void GameBallInHole::Initialize() {
    GetTransform().SetLocalScale(engine::Vec3::One());
    if (meshRenderer) meshRenderer->tint = engine::Color::White();
}

void GameBallInHole::Show() { GetGameObject().SetActive(true); }

void GameBallInHole::Hide() { GetGameObject().SetActive(false); }

void GameBallInHole::Clear() {
    // Cancelling comes first so that a drop still running cannot report after the object has been
    // given back.
    BallInBag_SpeedCancel();
    engine::ExtentionFun::Push(&GetGameObject());
}

void GameBallInHole::OnEvent_UpdateBall(const core::BallInfo& ballInfo) {
    if (meshRenderer) {
        meshRenderer->number = ballInfo.idx;
        if (ballInfo.radius > 0) radius_ = meshRenderer->radius = ToWorld(ballInfo.radius);
    }
    GetTransform().SetPosition(ToWorld(ballInfo.posx, ballInfo.posy, defaultY));
    GetTransform().SetLocalRotation(ToViewRotation(ballInfo));
}

GameBallInHole::Plan GameBallInHole::PlanDrop(engine::Vec3 p, const core::BallInfo& ballInfo,
                                              const core::HoleInfo& holeInfo, int speed) {
    Plan plan;
    plan.start = p;
    const engine::Vec3 h{ToWorld(holeInfo.posx), p.y, ToWorld(holeInfo.posy)};
    const engine::Vec3 n =
        NormalizedOrZero({static_cast<float>(holeInfo.normalx), 0, static_cast<float>(holeInfo.normaly)});
    const engine::Vec3 u = NormalizedOrZero(Flat(h - p));
    const float c = ToWorld(holeInfo.radius - ballInfo.radius);
    // A speed of 98304 gives f = 0.5, so the ball drops past the centre by half the spare room;
    // 32768 gives -0.5, the same distance short of it. From 131072 up, f stays at 1.
    const float f =
        std::clamp((static_cast<float>(speed) - kCentreDropSpeed) / kCentreDropSpeed, -1.0f, 1.0f);
    plan.drop = h + u * (c * f);
    plan.beyond = h + n;
    // A ball that reports no speed has no finite run to its drop point: it drops where it is.
    const float worldSpeed = ToWorld(speed);
    // Speed is scaled to world units like the positions, so distance over speed is in seconds.
    plan.t1 = worldSpeed > 0 ? (Flat(p - plan.drop)).Length() / worldSpeed : 0.0f;
    if (worldSpeed <= 0) plan.drop = p;
    return plan;
}

void GameBallInHole::BallInBag_Speed(const core::BallInfo& ballInfo, const core::HoleInfo& holeInfo,
                                     const core::CollisionInfo& collisionInfo,
                                     std::function<void()> onFinish) {
    plan_ = PlanDrop(GetTransform().Position(), ballInfo, holeInfo, collisionInfo.speed);
    onFinish_ = std::move(onFinish);
    time_ = 0;
    running_ = true;
}

void GameBallInHole::InHole(const core::BallInfo& ballInfo, const core::HoleInfo& holeInfo,
                            const core::CollisionInfo& collisionInfo, std::function<void()> onFinish) {
    // The position must be set first, because BallInBag_Speed plans from where the transform
    // stands.
    OnEvent_UpdateBall(ballInfo);
    BallInBag_Speed(ballInfo, holeInfo, collisionInfo, std::move(onFinish));
}

void GameBallInHole::BallInBag_SpeedCancel() {
    running_ = false;
    onFinish_ = nullptr;
}

void GameBallInHole::Update(float dt) {
    if (!running_) return;
    time_ += dt;
    engine::Vec3 pos;
    float sink = 0;  // how far below the table top the centre is
    // With t1 = 0 this branch is skipped, which also avoids dividing by zero; the ball then starts
    // the second phase already sunk by kFirstDrop.
    if (time_ < plan_.t1) {
        const float k = time_ / plan_.t1;
        pos = plan_.start + (plan_.drop - plan_.start) * k;
        // Nearly all of this sink comes at the end: halfway along, InExpo is 2^-5, or about 0.017
        // units of the 0.55.
        sink = kFirstDrop * InExpo(k);
    } else {
        const float k = std::min((time_ - plan_.t1) / kSecondPhase, 1.0f);
        pos = plan_.drop + (Flat(plan_.beyond) + engine::Vec3{0, plan_.drop.y, 0} - plan_.drop) * InSine(k);
        sink = kFirstDrop + kSecondDrop * k;
    }
    pos.y = plan_.start.y - sink;
    GetTransform().SetPosition(pos);
    if (meshRenderer) {
        // From above, a sinking ball looks smaller and falls into the pocket's shade.
        const float depth = sink / (kFirstDrop + kSecondDrop);
        // Scaled from the stored radius_, not the last drawn one. At full depth the ball has 70%
        // of its size and a light value of 63.
        meshRenderer->radius = radius_ * (1 - 0.3f * depth);
        const auto light = static_cast<uint8_t>(255 * (1 - 0.75f * depth));
        meshRenderer->tint =
            engine::Color{light, light, light, static_cast<uint8_t>(255 * (1 - 0.6f * depth))};
    }
    if (time_ >= plan_.t1 + kSecondPhase) {
        running_ = false;
        // State is cleared before the call, so the callback may clear this object or start another
        // drop on it.
        auto done = std::move(onFinish_);
        onFinish_ = nullptr;
        if (done) done();
    }
}

}  // namespace banked::table
