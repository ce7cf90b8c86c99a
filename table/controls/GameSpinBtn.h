#pragma once
// The small spin indicator on the screen: shows where the cue tip will meet the cue ball and
// opens the spin panel when pressed.
#include "core/model/PoolDefine.h"
#include "core/model/HitInfo.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace banked::table {

class GameSpinBtn : public engine::Component, public engine::IPointerClickHandler {
  public:
    float spinAreaR = 30;
    engine::Image* spinRedPoint = nullptr;
    engine::Vec2 currentSpin{};

    void Initialize() { currentSpin = {}; }
    void Binding(const core::HitInfo& hitInfo);
    void Unbinding();
    void OnButton_ShowSpinPanel();
    void OnEvent_UpdateSpin(const core::HitInfo& hitInfo);
    void OnPointerClick(engine::PointerEventData&) override { OnButton_ShowSpinPanel(); }

    // Where the marker of a spin sits in a disc of radius r (y up).
    static engine::Vec2 MarkerPosition(int spinx, int spiny, float r) {
        return {r * static_cast<float>(spinx) / core::PoolDefine::ONE,
                -r * static_cast<float>(spiny) / core::PoolDefine::ONE};
    }
};

}  // namespace banked::table
