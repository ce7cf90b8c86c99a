/*
 * Keeps the marker on the core's spin between Binding and Unbinding, and turns a press into the
 * broadcast that makes GameSpinCtr show itself.
 */
#include "table/controls/GameSpinBtn.h"

#include <cstddef>

#include "core/pool/PoolCore.h"
#include "engine/messages/MsgCenter.h"
#include "table/messages/DataEventType.h"

namespace banked::table {

void GameSpinBtn::Binding(const core::HitInfo& hitInfo) {
    core::PoolCore::current().onUpdateSpin.Add(this, &GameSpinBtn::OnEvent_UpdateSpin);
    // Places the marker for the spin already set, since the event reports later updates.
    OnEvent_UpdateSpin(hitInfo);
}

void GameSpinBtn::Unbinding() {
    core::PoolCore::current().onUpdateSpin.Remove(this, &GameSpinBtn::OnEvent_UpdateSpin);
}

void GameSpinBtn::OnButton_ShowSpinPanel() {
    engine::MsgCenter::Broadcast(DataEventType::GameShowSpinPanel, nullptr, false);
}

void GameSpinBtn::OnEvent_UpdateSpin(const core::HitInfo& hitInfo) {
    // Kept in raw fixed-point units; only the marker is scaled to spinAreaR.
    currentSpin = {static_cast<float>(hitInfo.spinx), static_cast<float>(hitInfo.spiny)};
    if (spinRedPoint)
        spinRedPoint->GetRectTransform()->SetAnchoredPosition(
            MarkerPosition(hitInfo.spinx, hitInfo.spiny, spinAreaR));
}

}  // namespace banked::table
