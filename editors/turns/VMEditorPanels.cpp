/*
 * Fills the edit panel from the row pool: a toggle for each starting ball and a row for each
 * picked ball. A toggle just reports its ball through toggleHandler; the picked rows change when
 * AddSelectBall, RemoveSelectBall or a clear is called.
 */
#include "editors/turns/VMEditorPanels.h"

#include <algorithm>

namespace banked::editors {
void VMEditorEdit::Bind(std::shared_ptr<LevelInfo> level) {
    levelInfo = std::move(level);
    for (auto* t : toggles) GiveBack(t);
    toggles.clear();
    if (levelInfo) {
        for (const auto& ball : levelInfo->initialBallInfos) {
            auto* t = TakeFromPool<VMEditorEditBallToggle>(toggleTemplate, toggleParent);
            if (!t) continue;
            // toggleHandler is read when the toggle fires, so it may be set or replaced after
            // Bind.
            t->Bind(ball, [this](const std::shared_ptr<core::BallInfo>& b) {
                if (toggleHandler) toggleHandler(b);
            });
            toggles.push_back(t);
        }
    }
    LayOut();
    refresh();
}

void VMEditorEdit::AddSelectBall(const std::shared_ptr<core::BallInfo>& ball) {
    auto* row = TakeFromPool<VMEditorEditSelectBall>(rowTemplate, rowParent);
    if (!row) return;
    row->Bind(ball);
    selectBalls.push_back(row);
    LayOut();
}

void VMEditorEdit::RemoveSelectBall(int idx) {
    // Matches by the ball's idx, not by pointer, and passes over rows without a ball. An unknown
    // idx changes nothing; after a removal LayOut closes the gap.
    auto it = std::find_if(selectBalls.begin(), selectBalls.end(),
                           [idx](auto* row) { return row->ballInfo && row->ballInfo->idx == idx; });
    if (it == selectBalls.end()) return;
    GiveBack(*it);
    selectBalls.erase(it);
    LayOut();
}

void VMEditorEdit::ClearSelectBalls() {
    for (auto* row : selectBalls) GiveBack(row);
    selectBalls.clear();
}

void VMEditorEdit::RefreshSelectBalls() {
    for (auto* row : selectBalls) row->refresh();
}

void VMEditorEdit::Clear() {
    for (auto* t : toggles) GiveBack(t);
    toggles.clear();
    ClearSelectBalls();
    VMBehaviour::Clear();
}

void VMEditorEdit::LayOut() {
    for (std::size_t i = 0; i < toggles.size(); ++i) PlaceNth(toggles[i], {36, 0}, i);
    for (std::size_t i = 0; i < selectBalls.size(); ++i) PlaceNth(selectBalls[i], {0, -58}, i);
}

}  // namespace banked::editors
