#pragma once
// The turn editor's simple panels: the search screen ("Button_Create", "Button_Open"), the
// create pop ("Button_Confirm", "Button_Cancel"), the edit panel and the replay panel.
#include <functional>
#include <memory>
#include <vector>

#include "editors/common/BallRows.h"
#include "editors/common/VMBallEditPanel.h"
#include "editors/common/VMRoundReplay.h"
#include "editors/turns/LevelInfo.h"
#include "engine/resources/Prefab.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::editors {

class VMEditorSearch : public banked::ui::VMBehaviour {
  public:
    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMEditorSearch, banked::ui::VMBehaviour)
};

class VMEditorCreatePop : public banked::ui::VMBehaviour {
  public:
    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMEditorCreatePop, banked::ui::VMBehaviour)
};

// The ball rows are the level editor's: a picked ball's row and a starting ball's toggle.
using VMEditorEditSelectBall = VMPVEEditorEditSBall;
using VMEditorEditBallToggle = VMPVEEditorEditTBall;

// The edit panel: the turn count, the ball toggles and the picked balls' rows, the move step.
class VMEditorEdit : public VMBallEditPanel {
  public:
    std::shared_ptr<LevelInfo> levelInfo;
    int selectBallMoveSpeed = 1;

    int GetTurnCount() const {
        return levelInfo && levelInfo->turnInfos ? static_cast<int>(levelInfo->turnInfos->size()) : 0;
    }
    // Keeps the level and shows a toggle for each of its starting balls.
    void Bind(std::shared_ptr<LevelInfo> level);

    BANKED_VM(VMEditorEdit, VMBallEditPanel, BANKED_PROPERTY(TurnCount, GetTurnCount),
              BANKED_MEMBER(selectBallMoveSpeed))
};

class VMEditorVideo : public VMRoundReplay {
  public:
    std::shared_ptr<LevelInfo> levelInfo;

    BANKED_VM(VMEditorVideo, VMRoundReplay)
};

}  // namespace banked::editors
