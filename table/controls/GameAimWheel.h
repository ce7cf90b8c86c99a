#pragma once
// The fine-aim wheel beside the table: a thumbwheel the player rolls with a finger to turn the
// aim by a hair. Every design pixel the finger travels along it is one step of
// TouchAim::kWheelStepDegrees (up turns the aim counter-clockwise, down clockwise), ticking as
// it goes. The wheel counts its steps from the aim it found when it was last taken up and
// sends that aim turned by all of them at once, so n pixels are n steps exactly, however the
// drag was split and however long it lasts; an aim set any other way (a tap, a drag on the
// table, a key, the next shot) becomes the wheel's new starting aim. Its aims never snap onto a
// ball's centre line, so the steps stay even there too. It works beside the table touch, never
// instead of it.
#include <vector>

#include "core/model/HitInfo.h"
#include "core/model/TouchAim.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "table/helpers/Audior.h"

namespace banked::table {

class GameAimWheel : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
  public:
    static constexpr const char* kTickSound = "sound_aim_wheel_tick";

    Audior* audior = nullptr;
    // The ridges that roll with the finger, spaced `ridgeSpacing` apart over the wheel's face.
    std::vector<engine::Image*> ridges;
    float ridgeSpacing = 14;
    float faceHeight = 360;

    void Binding(const core::HitInfo& hitInfo);
    void Unbinding();
    void Show();
    void Hide();

    // The wheel's steps since it last took up an aim, and that aim.
    int Steps() const { return steps_; }
    core::FixedAim Base() const { return base_; }

    // Whole pixels of a drag from `pressY` to `nowY` (design pixels, y down), up positive: a
    // step for every pixel travelled, none for a part of one.
    static int StepsOfDrag(float pressY, float nowY);
    // Where a ridge sits on a face of `height` (from its middle, y down) with the wheel rolled
    // by `steps` pixels, and how much of it shows (1 at the middle, 0 at the rims).
    struct RidgePlace {
        float y;
        float shade;
    };
    static RidgePlace PlaceRidge(int index, int count, float spacing, int steps);

    void OnEvent_SetAim(const core::HitInfo& hitInfo);
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnInitializePotentialDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

  private:
    void TurnTo(int steps);
    void RollRidges();

    core::FixedAim base_{};
    int steps_ = 0;
    int stepsAtPress_ = 0;
    float pressY_ = 0;
    bool pressed_ = false;
    bool sending_ = false;
};

}  // namespace banked::table
