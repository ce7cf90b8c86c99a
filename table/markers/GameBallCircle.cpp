/*
 * Shows a set of target rings and reacts as one ball moves through them. Binding copies the
 * record, lays out the rings and subscribes to the pool's ball updates; each update is turned into
 * a ring number by RingOf, and a change to another ring starts a shake. Growing, shrinking and
 * flushing run as entries in anims_, while the shake has its own timer; Update drives both.
 * Binding must come before Show, which takes the current ring scales as its targets.
 */
#include "table/markers/GameBallCircle.h"

#include <cmath>

#include "core/model/PoolDefine.h"
#include "engine/kit/ExtentionFun.h"
#include "table/view/PoolView.h"

namespace banked::table {

namespace {
constexpr float kShakeSeconds = 0.1f;
}

// Compares squares, so no root is needed. With ring 0 at radius 100 and ring 1 at 200, a ball 150
// away has d2 = 22500: not below 10000, but below 40000, so the result is 1. The details must run
// from inner to outer, or a large ring listed first would hide the smaller ones.
int GameBallCircle::RingOf(const BallCircleMark& info, double d2) {
    for (const auto& d : info.details) {
        // The number indexes the radius table, so anything outside 0 to 3 has to be skipped before
        // the lookup.
        if (d.number < 0 || d.number > 3) continue;
        const double r =
            static_cast<double>(d.scale) * core::PoolDefine::BALLCIRCLERADIUS[static_cast<size_t>(d.number)];
        if (d2 < r * r) return d.number;
    }
    return -1;
}

engine::GameObject* GameBallCircle::Ring(int number) const {
    return circleBlue ? circleBlue->FindChild("SpriteCircle_" + std::to_string(number + 1)) : nullptr;
}

void GameBallCircle::Binding(const BallCircleMark& info) {
    circleInfo = info;
    currentCircleNumber = newCircleNumber = -1;
    shakes = 0;
    Build();
    core::PoolCore::current().onUpdateBall.Add(this, &GameBallCircle::OnEvent_UpdateBall);
}

// Must match each Binding: Clear does not remove the subscription, so callers unbind before they
// clear.
void GameBallCircle::Unbinding() {
    core::PoolCore::current().onUpdateBall.Remove(this, &GameBallCircle::OnEvent_UpdateBall);
}

void GameBallCircle::Build() {
    // The rings may still be active from an earlier binding; only those named in the new details
    // are turned on again.
    for (int i = 0; i < 4; ++i)
        if (auto* ring = Ring(i)) ring->SetActive(false);
    for (const auto& d : circleInfo.details) {
        auto* ring = Ring(d.number);
        if (!ring) continue;
        ring->SetActive(true);
        ring->GetTransform().SetLocalScale({d.scale, d.scale, d.scale});
        if (d.number == 0) {
            // The flush starts enlarged and settles at the bound size: a detail scale of 0.5 with
            // flushScale 1.2 runs from 0.6 down to 0.5.
            startFlushScale = flushScale * d.scale;
            finishFlushScale = {d.scale, d.scale, d.scale};
        }
    }
    if (circleBlue) {
        // The ring set lies flat on the table: its local y runs along the table's length.
        circleBlue->GetTransform().SetPosition(
            ToWorld(circleInfo.posx, circleInfo.posy, circleBlue->GetTransform().Position().y));
        circleBlue->SetActive(true);
    }
}

void GameBallCircle::OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info, core::PoolUpdateType,
                                        const core::BallUpdateDone&) {
    if (!info || info->idx != circleInfo.ballIdx) return;
    const double dx = info->posx - circleInfo.posx, dy = info->posy - circleInfo.posy;
    newCircleNumber = RingOf(circleInfo, dx * dx + dy * dy);
    if (newCircleNumber == currentCircleNumber) return;
    currentCircleNumber = newCircleNumber;
    // Leaving all rings is recorded but gives no shake, so coming back into the same ring counts
    // as a change and shakes it again.
    if (currentCircleNumber < 0) return;
    if (auto* ring = Ring(currentCircleNumber)) {
        ++shakes;
        // Puts the last shaken ring back to its base before the new base is read. If the same ring
        // shakes again in mid-wobble, its distorted scale would otherwise become the base.
        if (shakeRing_ >= 0 && Ring(shakeRing_)) Ring(shakeRing_)->GetTransform().SetLocalScale(shakeBase_);
        shakeRing_ = currentCircleNumber;
        shakeBase_ = ring->GetTransform().LocalScale();
        shakeTime_ = 0;
    }
}

void GameBallCircle::Show(std::function<void()> onFinish, bool isAni) {
    GetGameObject().SetActive(true);
    CancelAcion();
    if (!isAni) {
        if (onFinish) onFinish();
        return;  // the rings keep the scales Binding gave them
    }
    // All active rings are counted before any animation starts, so the shared counter cannot reach
    // zero early and call onFinish with rings still to come.
    auto remaining = std::make_shared<int>(0);
    auto done = std::make_shared<std::function<void()>>(std::move(onFinish));
    for (int i = 0; i < 4; ++i) {
        auto* ring = Ring(i);
        if (ring && ring->ActiveSelf()) ++*remaining;
    }
    if (*remaining == 0) {
        if (*done) (*done)();
        return;
    }
    for (int i = 0; i < 4; ++i) {
        auto* ring = Ring(i);
        if (!ring || !ring->ActiveSelf()) continue;
        ScaleAnim a;
        a.Start(
            ring->GetTransform(), {0, 0, 0}, ring->GetTransform().LocalScale(), i == 0 ? 0.2f : 0.5f,
            engine::Ease::OutBack,
            [remaining, done] {
                if (--*remaining == 0 && *done) (*done)();
            },
            0.1f * static_cast<float>(i));
        // The target scale was read above, so the ring can now go to zero; otherwise it would
        // stand at full size while waiting for its turn.
        ring->GetTransform().SetLocalScale({0, 0, 0});
        anims_.push_back(std::move(a));
    }
}

void GameBallCircle::Hide(std::function<void()> onFinish) {
    CancelAcion();
    auto remaining = std::make_shared<int>(0);
    // The completion holds a handle, not a plain pointer, because the object may be gone by the
    // time the last ring has shrunk.
    engine::Handle<engine::GameObject> self(&GetGameObject());
    auto done = std::make_shared<std::function<void()>>([self, f = std::move(onFinish)] {
        if (auto* o = self.Get()) o->SetActive(false);
        if (f) f();
    });
    // Goes from the outer ring inward, the reverse of Show: ring 3 starts at once and ring 0 after
    // 0.3 seconds.
    for (int i = 3; i >= 0; --i) {
        auto* ring = Ring(i);
        if (!ring || !ring->ActiveSelf()) continue;
        ++*remaining;
        ScaleAnim a;
        a.Start(
            ring->GetTransform(), ring->GetTransform().LocalScale(), {0, 0, 0}, 0.5f, engine::Ease::InOutBack,
            [remaining, done] {
                if (--*remaining == 0) (*done)();
            },
            0.1f * static_cast<float>(3 - i));
        anims_.push_back(std::move(a));
    }
    if (*remaining == 0) (*done)();
}

void GameBallCircle::MinCircleFlush() {
    auto* ring = Ring(0);
    // Ring 0 is active only if the details named it, and in that case Build has also set both
    // flush scales.
    if (!ring || !ring->ActiveSelf()) return;
    ScaleAnim a;
    a.Start(ring->GetTransform(), startFlushScale, finishFlushScale, 0.1f, engine::Ease::Linear, {});
    anims_.push_back(std::move(a));
}

void GameBallCircle::CancelAcion() {
    for (auto& a : anims_) a.Kill();
    anims_.clear();
}

void GameBallCircle::Clear() {
    CancelAcion();
    GetGameObject().SetActive(false);
    engine::ExtentionFun::Push(&GetGameObject());
}

void GameBallCircle::Update(float dt) {
    // By index: a completion may start or cancel animations while the list is stepped.
    for (size_t i = 0; i < anims_.size(); ++i) anims_[i].Step(dt);
    std::erase_if(anims_, [](const ScaleAnim& a) { return !a.running; });
    // A negative time means that no shake is running.
    if (shakeTime_ < 0) return;
    shakeTime_ += dt;
    auto* ring = Ring(shakeRing_);
    if (!ring) {
        shakeTime_ = -1;
        return;
    }
    const float k = shakeTime_ / kShakeSeconds;
    // Restores the exact base, so that repeated shakes leave no drift in the scale.
    if (k >= 1) {
        ring->GetTransform().SetLocalScale(shakeBase_);
        shakeTime_ = -1;
        return;
    }
    // Ten wobbles fading out, 0.1 of the scale at the start.
    const float wobble = 0.1f * (1 - k) * std::sin(k * 10 * 6.2831853f);
    ring->GetTransform().SetLocalScale(shakeBase_ + engine::Vec3{wobble, wobble, wobble});
}

}  // namespace banked::table
