/*
 * Turns finger travel into whole steps and sends the aim for their total to PoolCore. Pointer
 * events lead to TurnTo, which works from base_ and steps_, while aims set elsewhere arrive
 * through onUpdateAim and restart that count. RollRidges then redraws the ridges from the same
 * step count, so picture and aim agree. Binding comes before use and Unbinding ends it.
 */
#include "table/controls/GameAimWheel.h"

#include <algorithm>
#include <cmath>

#include "core/pool/PoolCore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace banked::table {

using core::PoolCore;

void GameAimWheel::Binding(const core::HitInfo& hitInfo) {
    PoolCore::current().onUpdateAim.Add(this, &GameAimWheel::OnEvent_SetAim);
    OnEvent_SetAim(hitInfo);
}

void GameAimWheel::Unbinding() {
    PoolCore::current().onUpdateAim.Remove(this, &GameAimWheel::OnEvent_SetAim);
}

void GameAimWheel::Show() {
    GetGameObject().SetActive(true);
    RollRidges();
}

void GameAimWheel::Hide() {
    // A release may not arrive once the wheel is hidden, so the press is dropped here and later
    // drags are ignored.
    pressed_ = false;
    GetGameObject().SetActive(false);
}

// Truncation goes toward zero both ways: from 300 to 297.4 is 2 steps, from 300 to 302.6 is -2.
int GameAimWheel::StepsOfDrag(float pressY, float nowY) {
    return static_cast<int>(std::trunc(pressY - nowY));
}

GameAimWheel::RidgePlace GameAimWheel::PlaceRidge(int index, int count, float spacing, int steps) {
    const float span = static_cast<float>(count) * spacing;
    if (span <= 0) return {0, 0};
    // Ridges run up with the finger rolling up, and wrap round the back of the wheel.
    float y = std::fmod(static_cast<float>(index) * spacing - static_cast<float>(steps), span);
    // fmod keeps the sign of its first operand. Ridge 3 of 25, spaced 14 and rolled 50 steps,
    // gives -8, wraps to 342 and ends at 167 from the middle, with a shade of about 0.09.
    if (y < 0) y += span;
    y -= span / 2;
    // Seen on a cylinder: full at the middle of the face, gone at the rims.
    const float t = 2 * y / span;
    return {y, std::max(0.0f, 1 - t * t)};
}

void GameAimWheel::OnEvent_SetAim(const core::HitInfo& hitInfo) {
    if (sending_) return;  // the wheel's own turn keeps its count
    base_ = {hitInfo.aimx, hitInfo.aimy};
    steps_ = 0;
    stepsAtPress_ = 0;
    RollRidges();
}

void GameAimWheel::OnPointerDown(engine::PointerEventData& data) {
    pressed_ = true;
    pressY_ = data.position.y;
    stepsAtPress_ = steps_;
}

void GameAimWheel::OnInitializePotentialDrag(engine::PointerEventData& data) {
    // Every pixel counts from the first: no dead zone before the drag starts.
    data.useDragThreshold = false;
}

void GameAimWheel::OnDrag(engine::PointerEventData& data) {
    if (!pressed_) return;
    TurnTo(stepsAtPress_ + StepsOfDrag(pressY_, data.position.y));
}

void GameAimWheel::OnPointerUp(engine::PointerEventData& data) {
    if (!pressed_) return;
    TurnTo(stepsAtPress_ + StepsOfDrag(pressY_, data.position.y));
    pressed_ = false;
}

void GameAimWheel::TurnTo(int steps) {
    if (steps == steps_) return;
    steps_ = steps;
    const core::FixedAim aim = core::TouchAim::WheelAim(base_, steps_);
    // An onUpdateAim raised during this call comes back to OnEvent_SetAim, which without the flag
    // would take the sent aim as a new base and zero the steps in mid-drag.
    sending_ = true;
    PoolCore::current().SetAimExactly(aim.x, aim.y);
    sending_ = false;
    if (audior) audior->PlaySound(kTickSound, 0.6f);
    RollRidges();
}

void GameAimWheel::RollRidges() {
    const int count = static_cast<int>(ridges.size());
    for (int i = 0; i < count; ++i) {
        engine::Image* ridge = ridges[static_cast<std::size_t>(i)];
        if (!ridge) continue;
        const RidgePlace place = PlaceRidge(i, count, ridgeSpacing, steps_);
        // PlaceRidge counts y downward and anchored positions count it upward, hence the minus.
        ridge->GetRectTransform()->SetAnchoredPosition({0, -place.y});
        engine::Color c = ridge->color;
        c.a = static_cast<std::uint8_t>(std::lround(235 * place.shade));
        ridge->color = c;
    }
}

}  // namespace banked::table
