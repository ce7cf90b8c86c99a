#include "table/controls/GameSpinCtr.h"

#include <cmath>

#include "core/model/FixedPoint.h"
#include "table/messages/DataEventType.h"
#include "core/pool/PoolCore.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/GameObject.h"
#include "table/messages/DataEventType.h"
#include "table/controls/GameSpinBtn.h"

namespace banked::table {

using core::PoolCore;

engine::Vec2 GameSpinCtr::ClampToFace(engine::Vec2 p, float r) {
    const float l2 = p.x * p.x + p.y * p.y;
    if (l2 >= r * r) {
        const float l = std::sqrt(l2);
        p = l > 1e-5f ? p / l * r : engine::Vec2{};
    }
    return p;
}

void GameSpinCtr::SpinOf(engine::Vec2 p, float r, int& spinx, int& spiny) {
    spinx = core::FloorToFixed(p.x / r);
    spiny = -core::FloorToFixed(p.y / r);
}

void GameSpinCtr::Binding(const core::HitInfo& hitInfo) {
    PoolCore::current().onUpdateSpin.Add(this, &GameSpinCtr::OnEvent_UpdateSpin);
    engine::MsgCenter::AddListener(DataEventType::GameShowSpinPanel, this,
                                   &GameSpinCtr::OnEvent_ShowSpinPanel, false);
    OnEvent_UpdateSpin(hitInfo);
}

void GameSpinCtr::Unbinding() {
    PoolCore::current().onUpdateSpin.Remove(this, &GameSpinCtr::OnEvent_UpdateSpin);
    engine::MsgCenter::RemoveListener(DataEventType::GameShowSpinPanel, this,
                                      &GameSpinCtr::OnEvent_ShowSpinPanel);
}

void GameSpinCtr::Show() {
    GetGameObject().SetActive(true);
    if (audior) audior->PlaySound("sound_pop_tunning_out_01", 1.0f);
}

void GameSpinCtr::Hide() { GetGameObject().SetActive(false); }

void GameSpinCtr::OnEvent_ShowSpinPanel(const std::nullptr_t&) { Show(); }

void GameSpinCtr::OnEvent_UpdateSpin(const core::HitInfo& hitInfo) {
    currentSpin = {static_cast<float>(hitInfo.spinx), static_cast<float>(hitInfo.spiny)};
    if (spinRedCircle)
        spinRedCircle->GetRectTransform()->SetAnchoredPosition(
            GameSpinBtn::MarkerPosition(hitInfo.spinx, hitInfo.spiny, spinAreaR));
}

void GameSpinCtr::UpdateSpin(engine::Vec2 delta) {
    if (!spinRedCircle || spinAreaR <= 0) return;
    const engine::Vec2 p =
        ClampToFace(spinRedCircle->GetRectTransform()->AnchoredPosition() + delta, spinAreaR);
    currentSpin = {p.x / spinAreaR * core::PoolDefine::ONE, p.y / spinAreaR * core::PoolDefine::ONE};
    int sx = 0, sy = 0;
    SpinOf(p, spinAreaR, sx, sy);
    PoolCore::current().SetSpin(sx, sy);
    // The spin's echo snaps the circle to the floored spin; during the drag it stays under
    // the finger instead, so that the next move starts from where the finger is: snapped, a
    // drag lost up to a unit at every step and a drag back to the centre left spin behind.
    spinRedCircle->GetRectTransform()->SetAnchoredPosition(p);
}

namespace {
engine::Vec2 UpDelta(const engine::PointerEventData& data) { return {data.delta.x, -data.delta.y}; }
}  // namespace

// The move that starts a drag is delivered to OnDrag as well: counting it here too would
// make the circle run ahead of the finger.
void GameSpinCtr::OnBeginDrag(engine::PointerEventData&) {}
void GameSpinCtr::OnDrag(engine::PointerEventData& data) { UpdateSpin(UpDelta(data)); }
void GameSpinCtr::OnEndDrag(engine::PointerEventData& data) {
    UpdateSpin(UpDelta(data));
    Hide();
}
void GameSpinCtr::OnPointerClick(engine::PointerEventData& data) {
    if (!data.dragging) Hide();
}

}  // namespace banked::table
