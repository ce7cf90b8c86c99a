#pragma once
// The level editor's edit panel: the level's round count, a toggle per ball (on: the ball is
// off the table), a row per ball picked for dragging, the move step of the arrow keys, and
// the buttons "Button_Save", "Button_Video", "Button_Close", "Button_Reset", "Button_ResetSpin".
#include <functional>
#include <memory>
#include <vector>

#include "editors/common/VMBallEditPanel.h"
#include "engine/resources/Prefab.h"
#include "levels/model/PVEPoolInfo.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::editors {

class VMPVEEditorEdit : public VMBallEditPanel {
  public:
    std::shared_ptr<levels::PVEPoolInfo> poolInfo;
    int sBallMoveSpeed = 1;

    int RoundCount() const { return poolInfo ? static_cast<int>(poolInfo->roundInfos.size()) : 0; }
    bool IsHaveRound() const { return RoundCount() > 0; }

    // Keeps the level, rebuilds the ball toggles, binds.
    void UpdateDataContext(std::shared_ptr<levels::PVEPoolInfo> level);
    void AddSBall(const std::shared_ptr<core::BallInfo>& ballInfo) {
        if (ballInfo) AddRow(ballInfo);
    }
    // The first row whose ball has the same idx; none is fine.
    void RemoveSBall(const std::shared_ptr<core::BallInfo>& ballInfo) {
        if (ballInfo) RemoveRow(ballInfo->idx);
    }
    void RefreshSBalls() { RefreshRows(); }
    void ClearSBalls() { ClearRows(); }
    // The toggles shown again from the level's records (after a ball changed elsewhere).
    void RefreshTBalls();
    void AddBallSelectEvent(BallSelect handler) { onSelect = std::move(handler); }
    void RemoveBallSelectEvent() { onSelect = nullptr; }

    BANKED_VM(VMPVEEditorEdit, VMBallEditPanel, BANKED_PROPERTY(roundCount, RoundCount),
              BANKED_PROPERTY(isHaveRound, IsHaveRound), BANKED_MEMBER(sBallMoveSpeed))
};

}  // namespace banked::editors
