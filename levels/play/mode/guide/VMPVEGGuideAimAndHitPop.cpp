/*
 * Draws the finger hints of the aim tutorial in overlay coordinates. setAimInfo and SetHitInfo
 * project the balls and the power bar once and store the results; the three Show methods only read
 * those stored positions, so the matching setter has to run before them, and again whenever the
 * aim changes. The click and slide hints share one finger and the pull hint has its own, while a
 * single tips label serves all three. Each Show therefore hides the other group first and writes
 * its text last.
 */
#include "levels/play/mode/guide/VMPVEGGuideAimAndHitPop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/model/PoolDefine.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenTo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/localization/LocalizedExtension.h"

namespace banked::levels {

namespace {

// A vector no longer than 1e-5 gives zero rather than a division by almost nothing; SlideEnds
// relies on this when both balls coincide.
engine::Vec2 Unit(engine::Vec2 v) {
    const float length = std::sqrt(v.Dot(v));
    if (length <= 1e-5f) return {0, 0};
    return v / length;
}

// Positive degrees turn x towards y: (1, 0) turned by 90 becomes (0, 1).
engine::Vec2 Turned(engine::Vec2 v, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// Switches the label on again, since both Hide methods turn it off.
void SetTips(engine::Text* label, const char* term) {
    if (!label) return;
    label->GetGameObject().SetActive(true);
    localization::SetTextWithLocalization(label, std::string(term));
}

engine::Camera* CameraTagged(engine::Scene& scene, const char* tag) {
    engine::GameObject* object = scene.FindWithTag(tag);
    return object ? object->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

void VMPVEGGuideAimAndHitPop::Initialize() {
    ui::VMBehaviour::Initialize();
    cameraMain = CameraTagged(GetScene(), "MainCamera");
    cameraUI = CameraTagged(GetScene(), "UICamera");
}

// The guides are hidden before the base class clears, which also kills the endless tweens; their
// callbacks hold raw finger pointers.
void VMPVEGGuideAimAndHitPop::Clear() {
    HideAimGuide();
    HideHitGuide();
    ui::VMBehaviour::Clear();
}

// Both ends lie at the same distance from the cue ball. With the cue ball at (0, 0), the goal at
// (100, 0), reach 0.7 and a half arc of 3 degrees, the start is about (69.9, 3.7) and the end
// about (69.9, -3.7).
void VMPVEGGuideAimAndHitPop::SlideEnds(engine::Vec2 cueBall, engine::Vec2 goal, float reach,
                                        float halfArcDegrees, engine::Vec2& start, engine::Vec2& end) {
    const engine::Vec2 d = goal - cueBall;
    const float distance = std::sqrt(d.Dot(d)) * reach;
    start = cueBall + Unit(Turned(d, halfArcDegrees)) * distance;
    end = cueBall + Unit(Turned(d, -halfArcDegrees)) * distance;
}

// Goes from world to screen through the main camera, then from screen to the content's local
// space. Without the camera or the content it gives the origin.
engine::Vec2 VMPVEGGuideAimAndHitPop::ToContent(engine::Vec3 world) {
    if (!cameraMain || !aimFingerContent) return {0, 0};
    const engine::Vec3 screen = cameraMain->WorldToScreenPoint(world);
    screenPoint = {screen.x, screen.y};
    return aimFingerContent->ScreenToLocal(screenPoint);
}

// The order matters: world positions first, then their overlay projections, then the slide ends
// computed from those projections.
void VMPVEGGuideAimAndHitPop::setAimInfo(const std::shared_ptr<core::BallInfo>& cueBall,
                                         const core::SightInfo& current, const core::SightInfo& goal) {
    cueBallInfo = cueBall;
    sightInfoS = current;
    sightInfoF = goal;
    auto world = [](int x, int y) {
        return engine::Vec3{core::PoolDefine::ToWorld(x), kBallHeight, core::PoolDefine::ToWorld(y)};
    };
    aimCirclePosS = world(current.circleAimPosx, current.circleAimPosy);
    aimCirclePosF = world(goal.circleAimPosx, goal.circleAimPosy);
    aimCueBallPos = cueBall ? world(cueBall->posx, cueBall->posy) : engine::Vec3{};
    aimCircleUIPosS = ToContent(aimCirclePosS);
    aimCircleUIPosF = ToContent(aimCirclePosF);
    aimCueBallUIPos = ToContent(aimCueBallPos);
    const engine::Vec2 d = aimCircleUIPosF - aimCueBallUIPos;
    aimFingerDis = std::sqrt(d.Dot(d)) * kSlideReach;
    SlideEnds(aimCueBallUIPos, aimCircleUIPosF, kSlideReach, kSlideHalfArcDegrees, aimFingerSPos,
              aimFingerFPos);
}

// Reads aimCirclePosF and aimCueBallPos, so setAimInfo must have run for the current aim.
void VMPVEGGuideAimAndHitPop::PlaceTipsAway(const std::vector<engine::Vec3>& worldPoints, float radius) {
    if (!tipsBand || !cameraMain) return;
    struct Spot {
        engine::Vec2 at;
        float margin;
    };
    std::vector<Spot> spots;
    auto add = [&](engine::Vec3 world) {
        const engine::Vec2 centre = ToContent(world);
        // The world radius becomes an overlay margin by projecting a second point that far along x
        // and taking the horizontal distance.
        const engine::Vec2 edge = ToContent(world + engine::Vec3{radius, 0, 0});
        spots.push_back({centre, std::abs(edge.x - centre.x)});
    };
    for (const engine::Vec3& point : worldPoints) add(point);
    add(aimCirclePosF);
    add(aimCueBallPos);
    const engine::Vec2 size = tipsBand->Size();
    // How far the band at height y stays from the nearest point (negative: it covers one).
    auto clearance = [&](float y) {
        float nearest = 1e9f;
        for (const Spot& spot : spots) {
            // dx and dy are the distances from the spot to the band's sides, zero within its span.
            // For a band 100 high at y 392 and a spot at y 300 under it, dx is 0 and dy is 92 - 50
            // = 42; a margin of 30 leaves a clearance of 12, so that place is free.
            const float dx =
                std::max(0.0f, std::abs(spot.at.x - tipsBand->AnchoredPosition().x) - size.x / 2);
            const float dy = std::max(0.0f, std::abs(spot.at.y - y) - size.y / 2);
            const float gap = (dx > 0 || dy > 0) ? std::sqrt(dx * dx + dy * dy) : -1.0f;
            nearest = std::min(nearest, gap - spot.margin);
        }
        return nearest;
    };
    float best = kTipsPlaces[0], bestClearance = -1e9f;
    for (float y : kTipsPlaces) {
        const float c = clearance(y);
        if (c > 0) {
            best = y;
            break;
        }
        // The strict comparison keeps the earlier place when two are equally crowded.
        if (c > bestClearance) {
            bestClearance = c;
            best = y;
        }
    }
    tipsBand->SetAnchoredPosition({tipsBand->AnchoredPosition().x, best});
}

// Force is taken as a share of PoolDefine::ONE and clamped to 0..1. Without the bar or the
// finger's container the force and fill are still stored, but the finger's ends keep their former
// values.
void VMPVEGGuideAimAndHitPop::SetHitInfo(float recordedForce) {
    force = recordedForce;
    fillAmount = std::clamp(force / core::PoolDefine::ONE, 0.0f, 1.0f);
    if (!barArea || !hitContent) return;
    // The bar's top and bottom edges in the finger's container.
    const engine::Rect bar = barArea->ScreenRect();
    const engine::Vec2 top = hitContent->ScreenToLocal({bar.x + bar.w / 2, bar.y});
    const engine::Vec2 bottom = hitContent->ScreenToLocal({bar.x + bar.w / 2, bar.y + bar.h});
    hitFingerPosyS = top.y;
    // The signed difference works whichever way local y runs: with the top at 200, the bottom at
    // -200 and a fill of 0.25, the finger stops at 200 - 400 * 0.25 = 100.
    hitFingerPosyF = top.y - (top.y - bottom.y) * fillAmount;
    if (hitFinger) hitFinger->SetAnchoredPosition({top.x, hitFingerPosyS});
}

void VMPVEGGuideAimAndHitPop::ShowClickAimGuide() {
    HideHitGuide();
    // A slide tween left running would keep dragging the finger off the ghost ball.
    if (tweenAimFinger) tweenAimFinger->Kill();
    tweenAimFinger.reset();
    if (aimFingerContent) aimFingerContent->GetGameObject().SetActive(true);
    if (!aimFinger) return;
    aimFinger->SetAnchoredPosition(aimCircleUIPosF);
    aimFinger->GetGameObject().SetActive(true);
    if (animatorAimFinger) animatorAimFinger->Play("ani_aimGuide_click");
    // Zero as well as -1 falls back to the wording without a ball number.
    if (targetBallNumber > 0 && tipsLabel) {
        tipsLabel->GetGameObject().SetActive(true);
        localization::FormatWithLocalization(tipsLabel, "{Guide/AimTapBall}",
                                             {static_cast<std::int64_t>(targetBallNumber)});
    } else {
        SetTips(tipsLabel, "{Guide/AimTap}");
    }
}

void VMPVEGGuideAimAndHitPop::ShowSlideAimGuide() {
    HideHitGuide();
    if (tweenAimFinger) tweenAimFinger->Kill();
    if (aimFingerContent) aimFingerContent->GetGameObject().SetActive(true);
    if (!aimFinger) return;
    aimFinger->SetAnchoredPosition(aimFingerSPos);
    aimFinger->GetGameObject().SetActive(true);
    engine::RectTransform* finger = aimFinger;
    // The ends are copied into the tween, so a later setAimInfo doesn't redirect a running slide;
    // this method must be called again.
    const engine::Vec2 from = aimFingerSPos, to = aimFingerFPos;
    // The finger moves on the straight line between the arc's two ends, and Yoyo sends it back and
    // forth without a jump.
    tweenAimFinger = engine::TweenFloat(
        0, 1, 1, [finger, from, to](float t) { finger->SetAnchoredPosition(from + (to - from) * t); });
    tweenAimFinger->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(finger);
    tweenAimFinger->Play();
    if (animatorAimFinger) animatorAimFinger->Play("ani_aimGuide_slide");
    SetTips(tipsLabel, "{Guide/AimSlide}");
}

void VMPVEGGuideAimAndHitPop::ShowHitGuide() {
    HideAimGuide();
    if (hitContent) hitContent->GetGameObject().SetActive(true);
    if (!hitFinger) return;
    hitFinger->GetGameObject().SetActive(true);
    if (tweenHitFinger) tweenHitFinger->Kill();
    engine::RectTransform* finger = hitFinger;
    // x comes from the position SetHitInfo gave the finger; the tween changes only y.
    const float x = finger->AnchoredPosition().x, from = hitFingerPosyS, to = hitFingerPosyF;
    finger->SetAnchoredPosition({x, from});
    tweenHitFinger = engine::TweenFloat(from, to, 2, [finger, x](float y) {
        finger->SetAnchoredPosition({x, y});
    });
    // Restart rather than Yoyo: the finger jumps back to the top after each pull, so the hint
    // never shows an upward drag.
    tweenHitFinger->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart).SetTarget(finger);
    tweenHitFinger->Play();
    SetTips(tipsLabel, "{Guide/Pull}");
}

void VMPVEGGuideAimAndHitPop::HideAimGuide() {
    if (tweenAimFinger) tweenAimFinger->Kill();
    tweenAimFinger.reset();
    if (aimFinger) aimFinger->GetGameObject().SetActive(false);
    if (aimFingerContent) aimFingerContent->GetGameObject().SetActive(false);
    if (tipsLabel) tipsLabel->GetGameObject().SetActive(false);
}

// Also hides the label shared with the aim hints, which is why the Show methods call this before
// setting their text.
void VMPVEGGuideAimAndHitPop::HideHitGuide() {
    if (tweenHitFinger) tweenHitFinger->Kill();
    tweenHitFinger.reset();
    if (hitFinger) hitFinger->GetGameObject().SetActive(false);
    if (hitContent) hitContent->GetGameObject().SetActive(false);
    if (tipsLabel) tipsLabel->GetGameObject().SetActive(false);
}

}  // namespace banked::levels
