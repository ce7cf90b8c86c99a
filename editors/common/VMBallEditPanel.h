#pragma once
// The edit panel both level editors show beside the table: a toggle per starting ball (on
// while the ball is off the table, see VMPVEEditorEditTBall) and a row per ball picked for
// dragging, each taken from the object pool under its parent, shown as its last child and
// laid out a step apart. A flipped toggle reaches `onSelect`. The editor's own panel adds its
// counts, its move step and its buttons.
#include <memory>
#include <vector>

#include "core/model/PoolInfo.h"
#include "editors/common/BallRows.h"
#include "engine/resources/Prefab.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::editors {

class VMBallEditPanel : public banked::ui::VMBehaviour {
  public:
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

    // A row for the picked ball, after the others.
    void AddRow(const std::shared_ptr<core::BallInfo>& ball);
    // The first row whose ball is numbered `idx`; none is fine.
    void RemoveRow(int idx);
    void RefreshRows();
    void ClearRows();
    // Toggles and rows back to the pool, then the base clear.
    void Clear() override;

    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMBallEditPanel, banked::ui::VMBehaviour)

  protected:
    // The toggles rebuilt, one for each of `balls` in order (none without a list), then the
    // panel laid out and refreshed.
    void ShowToggles(const core::BallInfoList* balls);

  private:
    void ClearToggles();
    void LayOut();
};

}  // namespace banked::editors
