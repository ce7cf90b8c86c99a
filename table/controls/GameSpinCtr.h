#pragma once
// The spin panel: a large cue ball on which the player drags the red circle to where the cue
// tip should strike. The circle stays on the ball's face; the core keeps the quantised spin
// and the circle snaps to it. A drag's end or a tap closes the panel.
#include "core/model/HitInfo.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "table/helpers/Audior.h"

namespace banked::table {

class GameSpinCtr : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerClickHandler {
  public:
    float spinAreaR = 150;
    engine::Image* spinRedCircle = nullptr;
    Audior* audior = nullptr;
    engine::Vec2 currentSpin{};

    void Initialize() { currentSpin = {}; }
    void Binding(const core::HitInfo& hitInfo);
    void Unbinding();
    void Show();
    void Hide();
    void OnEvent_ShowSpinPanel(const std::nullptr_t&);
    void OnEvent_UpdateSpin(const core::HitInfo& hitInfo);
    // `delta` in interface units, y up.
    void UpdateSpin(engine::Vec2 delta);

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

    // The red circle's place after moving from `p` by `delta`, kept on a disc of radius r.
    static engine::Vec2 ClampToFace(engine::Vec2 p, float r);
    // The core's spin for a marker at `p` in a disc of radius r: screen up is negative spiny.
    static void SpinOf(engine::Vec2 p, float r, int& spinx, int& spiny);
};

}  // namespace banked::table
