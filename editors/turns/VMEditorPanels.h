#pragma once
// The turn editor's simple panels: the search screen ("Button_Create", "Button_Open"), the
// create pop ("Button_Confirm", "Button_Cancel"), the edit panel and the replay panel.
#include <functional>
#include <memory>
#include <vector>

#include "editors/common/BallRows.h"
#include "editors/common/VMRoundReplay.h"
#include "editors/turns/LevelInfo.h"
#include "engine/resources/Prefab.h"
#include "ui/vm/VMBehaviour.h"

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

class VMEditorEdit : public banked::ui::VMBehaviour {
  public:
    std::shared_ptr<LevelInfo> levelInfo;
    int selectBallMoveSpeed = 1;
    std::vector<VMEditorEditBallToggle*> toggles;
    std::vector<VMEditorEditSelectBall*> selectBalls;
    engine::PrefabRef toggleTemplate, rowTemplate;
    engine::GameObject* toggleParent = nullptr;
    engine::GameObject* rowParent = nullptr;
    std::function<void(const std::shared_ptr<core::BallInfo>&)> toggleHandler;

    int GetTurnCount() const {
        return levelInfo && levelInfo->turnInfos ? static_cast<int>(levelInfo->turnInfos->size()) : 0;
    }
    void Bind(std::shared_ptr<LevelInfo> level);
    void AddSelectBall(const std::shared_ptr<core::BallInfo>& ball);
    void RemoveSelectBall(int idx);
    void ClearSelectBalls();
    void RefreshSelectBalls();
    void Clear() override;

    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMEditorEdit, banked::ui::VMBehaviour, BANKED_PROPERTY(TurnCount, GetTurnCount),
              BANKED_MEMBER(selectBallMoveSpeed))

  private:
    void LayOut();
};

class VMEditorVideo : public VMRoundReplay {
  public:
    std::shared_ptr<LevelInfo> levelInfo;

    BANKED_VM(VMEditorVideo, VMRoundReplay)
};

}  // namespace banked::editors
