/*
 * Pointer events pass through SliderTrack, which stores the pointer's place on the bar in
 * sliderValue and fillAmount; UpdateForce then floors it to a fixed-point force and broadcasts it
 * as Start, Async or End. The fill, note and number are set in OnEvent_UpdateForce alone, from the
 * HitInfo the core reports, which also overwrites sliderValue and fillAmount. Fading runs apart
 * from this: FadeTo sets a target and Update moves the alpha towards it. Initialize has to come
 * before Binding, whose first draw needs barRect.
 */
#include "table/controls/GamePowerBar.h"

#include <algorithm>
#include <cmath>

#include "core/model/FixedPoint.h"
#include "table/messages/DataEventType.h"
#include "table/messages/GameCtrUpdateType.h"
#include "core/pool/PoolCore.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/GameObject.h"
#include "table/messages/DataEventType.h"
#include "table/messages/GameCtrUpdateType.h"

namespace banked::table {

using core::PoolCore;

namespace {
constexpr float kFadeSeconds = 0.1f;
}

float GamePowerBar::SliderValueAt(engine::Rect bar, engine::Vec2 p) {
    // A bar without height would divide by zero, so it reads as no force. With y = 100 and h =
    // 400, a point at 300 gives 0.5.
    if (bar.h <= 0) return 0;
    return std::clamp((p.y - bar.y) / bar.h, 0.0f, 1.0f);
}

int GamePowerBar::ForceOfValue(float value) { return core::FloorToFixed(value); }

void GamePowerBar::Initialize() {
    if (barArea) barRect = barArea->LocalRect();
    if (bindingTMPPower) bindingTMPPower->GetGameObject().SetActive(isShowPower);
}

void GamePowerBar::Binding(const core::HitInfo& info) {
    hitInfo = info;
    PoolCore::current().onUpdateForce.Add(this, &GamePowerBar::OnEvent_UpdateForce);
    // Draws the given state at once instead of waiting for the next force event.
    OnEvent_UpdateForce(info);
}

void GamePowerBar::UnBinding() {
    PoolCore::current().onUpdateForce.Remove(this, &GamePowerBar::OnEvent_UpdateForce);
}

void GamePowerBar::Show() {
    GetGameObject().SetActive(true);
    if (bgMask) bgMask->SetEnabled(false);
    // Target and current alpha are both zeroed, so a fade left from before cannot resume.
    targetAlpha_ = 0;
    SetAlpha(0);
}

void GamePowerBar::Hide() { GetGameObject().SetActive(false); }

void GamePowerBar::AutoUpdateState(GameCtrUpdateType updateType) {
    if (updateType == GameCtrUpdateType::Start) FadeTo(1);
    if (updateType == GameCtrUpdateType::End) FadeTo(0);
}

void GamePowerBar::CastHit() {
    // The threshold tests the bar's own force, but the message carries the core's HitInfo, so the
    // End force must be announced before this runs.
    if (force >= minHitForce)
        engine::MsgCenter::Broadcast(DataEventType::GameHitBallUpdate, PoolCore::current().hitInfo, false);
}

void GamePowerBar::OnSliderEvent_ValueChanged(float newValue) { fillAmount = newValue; }

void GamePowerBar::SliderTrack(engine::PointerEventData& data) {
    if (!barArea) return;
    const float v = SliderValueAt(barArea->ScreenRect(), data.position);
    if (v != sliderValue) {
        sliderValue = v;
        OnSliderEvent_ValueChanged(v);
    }
}

void GamePowerBar::OnEventTrigger_OnPointerDown(engine::PointerEventData& data) {
    if (bgMask) bgMask->SetEnabled(true);
    FadeTo(1);
    fillAmount = 0;
    // -1 lies outside 0..1, so even a press at the very top, value 0, counts as a change.
    sliderValue = -1;  // the press always sets the value
    SliderTrack(data);
    UpdateForce(fillAmount, GameCtrUpdateType::Start);
}

void GamePowerBar::OnEventTrigger_OnDrag(engine::PointerEventData& data) {
    SliderTrack(data);
    UpdateForce(fillAmount, GameCtrUpdateType::Async);
}

void GamePowerBar::OnEventTrigger_OnPonterUp(engine::PointerEventData& data) {
    if (bgMask) bgMask->SetEnabled(false);
    FadeTo(0);
    SliderTrack(data);
    UpdateForce(fillAmount, GameCtrUpdateType::End);
    CastHit();
}

void GamePowerBar::OnEventTrigger_OnMove(engine::PointerEventData&) {}
void GamePowerBar::OnEventTrigger_OnInitializePotentialDrag(engine::PointerEventData& data) {
    data.useDragThreshold = false;  // the bar follows the finger from the first pixel
}

void GamePowerBar::UpdateForce(float newValue, GameCtrUpdateType updateType) {
    force = ForceOfValue(newValue);
    engine::MsgCenter::Broadcast(DataEventType::GamePowerUpdate, force, updateType, false);
}

void GamePowerBar::OnEvent_UpdateForce(const core::HitInfo& info) {
    hitInfo = info;
    const float amount = std::clamp(core::FixedToFloat(info.force), 0.0f, 1.0f);
    fillAmount = amount;
    if (note) {
        auto* r = note->GetRectTransform();
        const engine::Vec2 at = r->AnchoredPosition();
        // More force lowers the note: with y = -200 and h = 400, an amount of 0.25 puts it at 100.
        r->SetAnchoredPosition({at.x, barRect.y + barRect.h - barRect.h * amount});
    }
    sliderValue = amount;
    const float t = FillOfAmount(amount);
    barColor = barColorGradient.Evaluate(t);
    if (barImage) {
        // The gradient's colours are opaque; keeping the image's alpha stops a force update from
        // undoing the fade.
        barColor.a = barImage->color.a;
        barImage->color = barColor;
        barImage->SetFillAmount(t);
    }
    if (barImageMask) barImageMask->SetFillAmount(t);
    if (barImageScale) barImageScale->SetFillAmount(t);
    if (bindingTMPPower)
        bindingTMPPower->SetText(std::to_string(static_cast<int>(std::floor(maxPower * amount))));
}

void GamePowerBar::FadeTo(float alpha) { targetAlpha_ = alpha; }

void GamePowerBar::SetAlpha(float alpha) {
    alpha_ = alpha;
    // Rounded rather than truncated: 0.5 becomes 128.
    const auto a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    for (engine::Image* i : {barImage, barImageMask, barImageScale, note})
        if (i) i->color.a = a;
}

void GamePowerBar::Update(float dt) {
    if (alpha_ == targetAlpha_) return;
    const float step = dt / kFadeSeconds;
    // min and max stop exactly on the target, which lets the equality test above end the fade. A
    // dt of 0.02 moves the alpha by 0.2.
    SetAlpha(alpha_ < targetAlpha_ ? std::min(alpha_ + step, targetAlpha_)
                                   : std::max(alpha_ - step, targetAlpha_));
}

}  // namespace banked::table
