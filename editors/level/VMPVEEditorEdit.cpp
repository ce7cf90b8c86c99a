/*
 * Keeps two lists of pooled entries in step with the level: a toggle for each ball and a row for
 * each picked ball. An entry is taken from the pool, bound to a shared ball record, listed and
 * placed by its index. UpdateDataContext rebuilds the toggles only, so the picked rows stay until
 * they are removed or cleared. A null level leaves no toggles.
 */
#include "editors/level/VMPVEEditorEdit.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace banked::editors {
void VMPVEEditorEdit::UpdateDataContext(std::shared_ptr<levels::PVEPoolInfo> level) {
    poolInfo = std::move(level);
    ClearTBalls();
    if (poolInfo) {
        for (const auto& ball : poolInfo->ballInfos) {
            auto* tBall = TakeFromPool<VMPVEEditorEditTBall>(toggleTemplate, toggleParent);
            if (!tBall) continue;
            // onSelect is looked up when a toggle changes, so a handler set or removed later takes
            // effect without rebinding.
            tBall->Bind(ball, [this](const std::shared_ptr<core::BallInfo>& changed) {
                if (onSelect) onSelect(changed);
            });
            tBalls.push_back(tBall);
        }
    }
    LayOut();
    refresh();
}

// Positions follow the index: once row 0 is erased, the old row 1 becomes row 0 and moves into its
// place.
void VMPVEEditorEdit::LayOut() {
    for (std::size_t i = 0; i < tBalls.size(); ++i) PlaceNth(tBalls[i], toggleStep, i);
    for (std::size_t i = 0; i < sBalls.size(); ++i) PlaceNth(sBalls[i], rowStep, i);
}

void VMPVEEditorEdit::RefreshTBalls() {
    for (auto* tBall : tBalls) {
        // Set without notice, so that showing a record's state is not taken for a user's choice.
        if (tBall->toggle) tBall->toggle->SetIsOnWithoutNotify(tBall->IsOn());
        tBall->refresh();
    }
}

void VMPVEEditorEdit::AddSBall(const std::shared_ptr<core::BallInfo>& ballInfo) {
    if (!ballInfo) return;
    auto* row = TakeFromPool<VMPVEEditorEditSBall>(rowTemplate, rowParent);
    if (!row) return;
    row->Bind(ballInfo);
    sBalls.push_back(row);
    LayOut();
}

void VMPVEEditorEdit::RemoveSBall(const std::shared_ptr<core::BallInfo>& ballInfo) {
    if (!ballInfo) return;
    auto it = std::find_if(sBalls.begin(), sBalls.end(), [&](VMPVEEditorEditSBall* row) {
        // Compared by idx, not by pointer, so a copy of the ball finds its row too.
        return row->ballInfo && row->ballInfo->idx == ballInfo->idx;
    });
    if (it == sBalls.end()) return;
    GiveBack(*it);
    sBalls.erase(it);
    LayOut();
}

void VMPVEEditorEdit::RefreshSBalls() {
    for (auto* row : sBalls) row->refresh();
}

void VMPVEEditorEdit::ClearSBalls() {
    for (auto* row : sBalls) GiveBack(row);
    sBalls.clear();
}

void VMPVEEditorEdit::ClearTBalls() {
    for (auto* tBall : tBalls) GiveBack(tBall);
    tBalls.clear();
}

void VMPVEEditorEdit::Clear() {
    ClearTBalls();
    ClearSBalls();
    VMBehaviour::Clear();
}

}  // namespace banked::editors
