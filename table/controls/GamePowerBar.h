#pragma once
// The vertical power bar: the player presses on it and pulls down to set the force, and
// releasing shoots when the force reaches the least that counts. The bar only announces:
// force and shot requests go out on the message center, and what it shows always follows
// the force the core holds.
#include "core/model/HitInfo.h"
#include "engine/core/Curve.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "table/messages/GameCtrUpdateType.h"

namespace banked::table {

class GamePowerBar : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler,
                     public engine::IInitializePotentialDragHandler {
  public:
    engine::Image* bgMask = nullptr;
    engine::Image* barImage = nullptr;
    engine::Image* barImageMask = nullptr;
    engine::Image* barImageScale = nullptr;
    engine::RectTransform* barArea = nullptr;
    engine::Image* note = nullptr;
    engine::Text* bindingTMPPower = nullptr;
    engine::Gradient barColorGradient = engine::Gradient({{0, engine::Color{70, 220, 90, 255}},
                                                          {0.55f, engine::Color{250, 210, 50, 255}},
                                                          {1, engine::Color{235, 60, 40, 255}}});
    float maxPower = 100;
    int minHitForce = 1311;  // 2 % of full power: a brush of the bar is not a shot
    bool isShowPower = true;
    core::HitInfo hitInfo;
    engine::Rect barRect{};
    float fillAmount = 0;
    engine::Color barColor = engine::Color::White();
    int force = 0;

    void Initialize();
    void Binding(const core::HitInfo& info);
    void UnBinding();
    void Show();
    void Hide();
    void AutoUpdateState(GameCtrUpdateType updateType);
    void CastHit();

    void OnSliderEvent_ValueChanged(float newValue);
    void OnEventTrigger_OnPointerDown(engine::PointerEventData& data);
    void OnEventTrigger_OnDrag(engine::PointerEventData& data);
    void OnEventTrigger_OnPonterUp(engine::PointerEventData& data);
    void OnEventTrigger_OnMove(engine::PointerEventData& data);
    void OnEventTrigger_OnInitializePotentialDrag(engine::PointerEventData& data);
    void OnEvent_UpdateForce(const core::HitInfo& info);

    void OnPointerDown(engine::PointerEventData& data) override { OnEventTrigger_OnPointerDown(data); }
    void OnDrag(engine::PointerEventData& data) override { OnEventTrigger_OnDrag(data); }
    void OnPointerUp(engine::PointerEventData& data) override { OnEventTrigger_OnPonterUp(data); }
    void OnInitializePotentialDrag(engine::PointerEventData& data) override {
        OnEventTrigger_OnInitializePotentialDrag(data);
    }
    void Update(float dt) override;

    // The slider: the value under a screen point, 0 at the top of the bar and 1 at its bottom.
    static float SliderValueAt(engine::Rect screenBar, engine::Vec2 screenPoint);
    // Force of a slider value, floored to fixed point.
    static int ForceOfValue(float value);
    // The visible fill for a force amount: 40/960 at nothing to 920/960 at full.
    static float FillOfAmount(float amount) { return (amount * 880 + 40) / 960; }
    float sliderValue = 0;

  private:
    void UpdateForce(float newValue, GameCtrUpdateType updateType);
    void FadeTo(float alpha);
    void SetAlpha(float alpha);
    void SliderTrack(engine::PointerEventData& data);
    float alpha_ = 0, targetAlpha_ = 0;
};

}  // namespace banked::table
