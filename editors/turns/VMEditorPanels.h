#pragma once
// The turn editor's simple panels: the search screen ("Button_Create", "Button_Open"), the
// create pop ("Button_Confirm", "Button_Cancel"), the edit panel and the replay panel.
#include <functional>
#include <memory>
#include <vector>

#include "editors/common/BallRows.h"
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

class VMEditorVideo : public banked::ui::VMBehaviour {
  public:
    std::shared_ptr<LevelInfo> levelInfo;
    int totalRoundCount = 0;
    int currentRoundCount = 0;

    std::vector<int> RoundText() const { return {currentRoundCount, totalRoundCount}; }
    void SetCurrentRoundCount(int n) {
        currentRoundCount = n;
        SetDirty("currentRoundCount");
        SetDirty("roundText");
    }
    void SetTotalRoundCount(int n) {
        totalRoundCount = n;
        SetDirty("totalRoundCount");
        SetDirty("roundText");
    }

    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMEditorVideo, banked::ui::VMBehaviour, BANKED_MEMBER(totalRoundCount),
              BANKED_MEMBER(currentRoundCount), BANKED_PROPERTY(roundText, RoundText))
};

}  // namespace banked::editors
