#pragma once
// The level editor's edit panel: the level's round count, a toggle per ball (on: the ball is
// off the table), a row per ball picked for dragging, the move step of the arrow keys, and
// the buttons "Button_Save", "Button_Video", "Button_Close", "Button_Reset", "Button_ResetSpin".
#include <functional>
#include <memory>
#include <vector>

#include "editors/common/BallRows.h"
#include "engine/resources/Prefab.h"
#include "levels/model/PVEPoolInfo.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::editors {

class VMPVEEditorEdit : public banked::ui::VMBehaviour {
  public:
    std::shared_ptr<levels::PVEPoolInfo> poolInfo;
    int sBallMoveSpeed = 1;
    std::vector<VMPVEEditorEditTBall*> tBalls;
    std::vector<VMPVEEditorEditSBall*> sBalls;
    engine::PrefabRef toggleTemplate;            // "Toggle_TargetBall"
    engine::GameObject* toggleParent = nullptr;  // "Image_TargetBalls"
    engine::PrefabRef rowTemplate;               // "Panel_SelectBall"
    engine::GameObject* rowParent = nullptr;     // "Content"
    // Where the n-th toggle and the n-th row go in their parents.
    engine::Vec2 toggleStep{36, 0};
    engine::Vec2 rowStep{0, -58};
    BallSelect onSelect;

    int RoundCount() const { return poolInfo ? static_cast<int>(poolInfo->roundInfos.size()) : 0; }
    bool IsHaveRound() const { return RoundCount() > 0; }

    // Keeps the level, rebuilds the ball toggles, binds.
    void UpdateDataContext(std::shared_ptr<levels::PVEPoolInfo> level);
    void AddSBall(const std::shared_ptr<core::BallInfo>& ballInfo);
    // The first row whose ball has the same idx; none is fine.
    void RemoveSBall(const std::shared_ptr<core::BallInfo>& ballInfo);
    void RefreshSBalls();
    void ClearSBalls();
    // The toggles shown again from the level's records (after a ball changed elsewhere).
    void RefreshTBalls();
    void AddBallSelectEvent(BallSelect handler) { onSelect = std::move(handler); }
    void RemoveBallSelectEvent() { onSelect = nullptr; }
    void Clear() override;

    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMPVEEditorEdit, banked::ui::VMBehaviour, BANKED_PROPERTY(roundCount, RoundCount),
              BANKED_PROPERTY(isHaveRound, IsHaveRound), BANKED_MEMBER(sBallMoveSpeed))

  private:
    void ClearTBalls();
    void LayOut();
};

}  // namespace banked::editors
