/*
 * Keeps two lists of pooled views, toggles and rows, in step with the balls they show. Views are
 * borrowed: whatever leaves a list is handed back with GiveBack, and positions follow from list
 * order, so changes to a shown list end in LayOut.
 */
#include "editors/common/VMBallEditPanel.h"

#include <algorithm>

namespace banked::editors {

void VMBallEditPanel::ShowToggles(const core::BallInfoList* balls) {
    ClearToggles();
    if (balls) {
        for (const auto& ball : *balls) {
            auto* tBall = TakeFromPool<VMPVEEditorEditTBall>(toggleTemplate, toggleParent);
            // When the pool yields no view the ball is skipped, and later toggles close up because
            // LayOut counts list entries, not balls.
            if (!tBall) continue;
            tBall->Bind(ball, [this](const std::shared_ptr<core::BallInfo>& changed) {
                if (onSelect) onSelect(changed);
            });
            tBalls.push_back(tBall);
        }
    }
    LayOut();
    refresh();
}

void VMBallEditPanel::AddRow(const std::shared_ptr<core::BallInfo>& ball) {
    auto* row = TakeFromPool<VMPVEEditorEditSBall>(rowTemplate, rowParent);
    if (!row) return;
    row->Bind(ball);
    sBalls.push_back(row);
    LayOut();
}

void VMBallEditPanel::RemoveRow(int idx) {
    auto it = std::find_if(sBalls.begin(), sBalls.end(), [idx](VMPVEEditorEditSBall* row) {
        return row->ballInfo && row->ballInfo->idx == idx;
    });
    if (it == sBalls.end()) return;
    // Given back first, since erase invalidates the iterator. LayOut then moves the following rows
    // up into the gap.
    GiveBack(*it);
    sBalls.erase(it);
    LayOut();
}

void VMBallEditPanel::RefreshRows() {
    for (auto* row : sBalls) row->refresh();
}

void VMBallEditPanel::ClearRows() {
    for (auto* row : sBalls) GiveBack(row);
    sBalls.clear();
}

void VMBallEditPanel::ClearToggles() {
    for (auto* tBall : tBalls) GiveBack(tBall);
    tBalls.clear();
}

void VMBallEditPanel::Clear() {
    ClearToggles();
    ClearRows();
    VMBehaviour::Clear();
}

void VMBallEditPanel::LayOut() {
    for (std::size_t i = 0; i < tBalls.size(); ++i) PlaceNth(tBalls[i], toggleStep, i);
    for (std::size_t i = 0; i < sBalls.size(); ++i) PlaceNth(sBalls[i], rowStep, i);
}

}  // namespace banked::editors
