/*
 * Draws the aim from the core's sight (cue angle, three lines, ghost ball, direct-aim marker) and
 * plays the cue stroke of a shot. Binding subscribes to ball and sight updates, which keep the
 * object on the cue ball and redraw the aim. HitAni blocks both through isUpdate and starts
 * hitTime_, which Update carries through draw, thrust and follow, calling the finish callback at
 * contact. Show resets the stroke and lets updates in again, so it has to run before the next aim.
 */
#include "table/controls/GameSighter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "table/view/PoolView.h"

namespace banked::table {

using core::PoolCore;

engine::Vec2 GameSighter::DepartureLine(int vx, int vy, const core::SightInfo& sight) {
    // The sight reports departure velocities; the lines show their directions, each as long as
    // its ball's share of the two speeds (twice the scale for a ball that takes it all).
    auto length = [](int x, int y) { return std::sqrt(double(x) * x + double(y) * y); };
    const double own = length(vx, vy);
    const double total = length(sight.directionAimballx, sight.directionAimbally) +
                         length(sight.directionCueballx, sight.directionCuebally);
    // Protects both divisions below. A ball that gets no speed has a zero line, which
    // SetPointByPosition then hides.
    if (own <= 1e-9 || total <= 1e-9) return {};
    // One division by own makes the velocity a unit vector; own / total scales it by the ball's
    // share. Speeds of 3 and 1 give lengths of 1.5 and 0.5.
    const double k = 2.0 * own / total / own;
    return {static_cast<float>(vx * k), static_cast<float>(vy * k)};
}

float GameSighter::CueAngle(int aimx, int aimy) {
    // atan2 counts from the x axis, while the cue's yaw counts the other way from the table's y
    // direction: aim (1, 0) gives 90 degrees, (0, 1) gives 0 and (-1, 0) gives -90.
    return static_cast<float>(-std::atan2(static_cast<double>(aimy), static_cast<double>(aimx)) * 57.29578 +
                              90.0);
}

void GameSighter::Initialize() {
    isUpdate = true;
    for (GameAimLine* l : {lineAim, lineTarget, lineCueBall})
        if (l) l->Initialize();
}

void GameSighter::Binding(const std::shared_ptr<core::BallInfo>& cueBall, const core::SightInfo& sight) {
    ballInfo = cueBall;
    sightInfo = sight;
    auto& core = PoolCore::current();
    core.onUpdateBall.Add(this, &GameSighter::OnEvent_UpdateBall);
    core.onUpdateSight.Add(this, &GameSighter::OnEvent_UpdateSight);
    // These direct calls draw the present state at once, but do nothing while isUpdate is false.
    if (ballInfo) OnEvent_UpdateBall(ballInfo, core::PoolUpdateType::None, {});
    OnEvent_UpdateSight(sightInfo);
}

void GameSighter::Unbinding() {
    auto& core = PoolCore::current();
    core.onUpdateBall.Remove(this, &GameSighter::OnEvent_UpdateBall);
    core.onUpdateSight.Remove(this, &GameSighter::OnEvent_UpdateSight);
}

void GameSighter::OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info, core::PoolUpdateType,
                                     const core::BallUpdateDone&) {
    // During a stroke isUpdate is false, so the sighter stays where the ball was struck while the
    // ball rolls away.
    if (!isUpdate || !info || !ballInfo || info->idx != ballInfo->idx) return;
    ballInfo = info;
    GetTransform().SetPosition(ToWorld(info->posx, info->posy, GetTransform().Position().y));
}

void GameSighter::OnEvent_UpdateSight(const core::SightInfo& sight) {
    if (!isUpdate) return;
    sightInfo = sight;
    if (cue) {
        engine::Vec3 e = cue->GetTransform().LocalRotation().EulerAngles();
        // Only the yaw is replaced; the cue keeps its own tilt.
        cue->GetTransform().SetLocalEulerAngles({e.x, CueAngle(sight.aimx, sight.aimy), e.z});
    }
    const float gx = ToWorld(sight.circleAimPosx), gz = ToWorld(sight.circleAimPosy);
    if (lineAim && ballInfo)
        lineAim->SetPointByPosition(ToWorld(ballInfo->posx), ToWorld(ballInfo->posy), gx, gz);
    // Index 0 stands for no ball met. If BallAt finds no ball for another index, only the target
    // line is hidden and the cue ball's line still shows.
    const bool metBall = sight.aimballIdx != 0;
    auto target = metBall ? PoolCore::current().BallAt(sight.aimballIdx) : nullptr;
    if (lineTarget) {
        if (target) {
            lineTarget->Show();
            const engine::Vec2 d = DepartureLine(sight.directionAimballx, sight.directionAimbally, sight);
            lineTarget->SetPointByDirection(ToWorld(target->posx), ToWorld(target->posy), d.x, d.y);
        } else {
            lineTarget->Hide();
        }
    }
    if (lineCueBall) {
        if (metBall) {
            lineCueBall->Show();
            const engine::Vec2 d = DepartureLine(sight.directionCueballx, sight.directionCuebally, sight);
            // This line starts at the ghost ball, whereas the target's line starts at the target
            // ball itself.
            lineCueBall->SetPointByDirection(gx, gz, d.x, d.y);
        } else {
            lineCueBall->Hide();
        }
    }
    if (circle) circle->GetTransform().SetPosition({gx, circle->GetTransform().Position().y, gz});
    if (redPoint) {
        if (sight.isDirectAim)
            redPoint->GetTransform().SetPosition({gx, redPoint->GetTransform().Position().y, gz});
        redPoint->SetActive(sight.isDirectAim);
    }
}

void GameSighter::SetAimTools(bool active) {
    for (GameAimLine* l : {lineAim, lineTarget, lineCueBall})
        if (l) l->GetGameObject().SetActive(active);
    if (circle) circle->SetActive(active);
    if (redPoint) redPoint->SetActive(active);
}

void GameSighter::Show() {
    GetGameObject().SetActive(true);
    forceNormalized = 0;
    isHit = false;
    hitTime_ = -1;
    if (cue) cue->SetActive(true);
    PlaceCue(0, 255);
    isUpdate = true;
    // All tools are switched on first; the sight update below then hides those that the current
    // sight does not need. In the other order they would stay visible.
    SetAimTools(true);
    if (ballInfo) OnEvent_UpdateBall(ballInfo, core::PoolUpdateType::None, {});
    // Takes the sight from the core, because updates that arrived during the stroke were ignored
    // and sightInfo may be old.
    OnEvent_UpdateSight(PoolCore::current().sightInfo);
}

void GameSighter::Hide() { GetGameObject().SetActive(false); }

void GameSighter::HitAni(float normalizedForce, std::function<void()> onFinish) {
    // A callback still waiting from an earlier stroke is replaced without being called.
    onHitFinish = std::move(onFinish);
    isUpdate = false;
    SetAimTools(false);
    forceNormalized = normalizedForce;
    isHit = true;
    // Zero starts the clock; a negative value means that no stroke is running.
    hitTime_ = 0;
    struck_ = false;
}

void GameSighter::HitFinish() {
    // The callback is moved out and the member cleared before the call, so it runs once and may
    // itself start a new HitAni without losing the new callback.
    auto done = std::move(onHitFinish);
    onHitFinish = nullptr;
    if (done) done();
}

void GameSighter::UpdateSighter(float deltaTime) {
    if (!isLineAniUpdate) return;
    for (GameAimLine* l : {lineAim, lineTarget, lineCueBall})
        if (l) l->UpdateLine(deltaTime);
}

void GameSighter::PlaceCue(float pullBack, uint8_t alpha) {
    if (!cueSprite || !ballInfo) return;
    const float r = ToWorld(ballInfo->radius);
    const float length = cueSprite->size.y;
    // The sprite is placed by its centre, so half its length is added. With radius 0.1, gap 0.05
    // and length 2, the resting cue sits at -1.15. A pullBack of -cueGap brings the tip to the
    // ball's edge.
    cueSprite->GetTransform().SetLocalPosition({0, 0, -(r + cueGap + pullBack + length / 2)});
    cueSprite->color.a = alpha;
}

void GameSighter::Update(float dt) {
    if (hitTime_ < 0) return;
    hitTime_ += dt;
    // The extra 0.05 keeps a small draw visible even at no force.
    const float draw = cueMaxDraw * std::clamp(forceNormalized, 0.0f, 1.0f) + 0.05f;
    if (hitTime_ < drawSeconds) {
        const float k = hitTime_ / drawSeconds;
        // The draw slows towards its end: halfway through the time the cue is already 75% back.
        PlaceCue(draw * (1 - (1 - k) * (1 - k)), 255);
    } else if (hitTime_ < drawSeconds + thrustSeconds) {
        const float k = (hitTime_ - drawSeconds) / thrustSeconds;
        // The thrust speeds up instead, from full draw at k = 0 to touching the ball at k = 1.
        PlaceCue(draw * (1 - k * k) - cueGap * k * k, 255);
    } else {
        // Contact: the animation's strike event, once.
        if (!struck_) {
            // This branch runs on every frame of the follow, so the flag limits the strike to one.
            // A long frame that skips the earlier phases still arrives here.
            struck_ = true;
            HitFinish();
        }
        const float k = std::min((hitTime_ - drawSeconds - thrustSeconds) / followSeconds, 1.0f);
        // The cue stays at the contact point and fades out; k is capped at 1, so alpha ends at 0.
        PlaceCue(-cueGap, static_cast<uint8_t>(255 * (1 - k)));
        if (k >= 1) {
            hitTime_ = -1;
            isHit = false;
            if (cue) cue->SetActive(false);
        }
    }
}

}  // namespace banked::table
