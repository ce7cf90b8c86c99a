#pragma once
// The turn editor's states: the search screen, editing, and the replay of recorded turns.
#include <functional>
#include <memory>
#include <optional>

#include "core/pool/PoolCoreStateId.h"
#include "editors/common/RoundReplay.h"
#include "editors/common/TableEditState.h"
#include "editors/common/TableState.h"
#include "editors/turns/GameEditor.h"
#include "levels/progress/PVEDataFactory_G.h"
#include "table/messages/GameCtrUpdateType.h"

namespace banked::editors {

class EditorStateSearch : public IdState<EditorStateId, EditorStateId::Search, GameEditor> {
  public:
    // Not owned; null until Enter, so no button handler may run before that.
    GameEditor* GE = nullptr;
    VMEditorSearch* vMEditorSearch = nullptr;
    VMEditorCreatePop* vMEditorCreatePop = nullptr;

    void Enter(GameEditor* editor) override;
    void Exit(GameEditor* editor) override;
    // The create pop asks first; its answer comes to OnCreateConfirm.
    void OnButton_Create();
    void OnCreateConfirm(bool confirmed);
    void OnButton_Open();
};

class EditorStateEdit : public TableState<EditorStateId, EditorStateId::Edit, GameEditor>,
                        public TableEditState {
  public:
    GameEditor* GE = nullptr;
    table::GamePool* gamePool = nullptr;
    VMEditorEdit* vMEditorEdit = nullptr;
    VMEditorEditPop* vMEditorEditPop = nullptr;
    core::BallInfoList selectBalls;

    void Enter(GameEditor* editor) override;
    void Exit(GameEditor* editor) override;

    // The tools are shown exactly while the level's cue ball is on the table.
    void CheckCueBall();
    void OnCoreEnter(core::PoolCoreStateId id) override;
    void OnEvent_BallTouch(const core::BallInfo& ball) override;
    void OnEvent_FreeballUpdate(const core::BallInfo& ball, const GameCtrUpdateType& phase) override;
    void OnEvent_FreeballClick(const core::BallInfo& ball) override;
    void OnToggledBall(const std::shared_ptr<core::BallInfo>& ball);
    // dx, dy in steps of the panel's move speed: left (-1, 0), right (1, 0), up (0, 1), down (0, -1).
    void MoveSelected(int dx, int dy);
    void OnStartWork(const std::shared_ptr<core::PoolInfo>& layout) override;
    void OnFinishWork(const std::shared_ptr<core::PoolInfo>& layout) override;
    void OnButton_BackLastStep();
    void OnButton_Save();

  private:
    void ApplyBall(const core::BallInfo& ball);
    void ShowTools(bool shown);
};

class EditorStateVideo : public TableState<EditorStateId, EditorStateId::Video, GameEditor>,
                         public RoundReplay {
  public:
    GameEditor* GE = nullptr;
    // A new, empty data factory: it holds no level, so its round previews show nothing.
    std::unique_ptr<levels::PVEDataFactory_G> dataFactory;
    table::GamePool* gamePool = nullptr;
    VMEditorVideo* vMEditorVideo = nullptr;
    std::shared_ptr<LevelInfo> levelInfo;

    void Enter(GameEditor* editor) override;
    void Exit(GameEditor* editor) override;

  protected:
    // The factory holds no level: the round's preview does nothing, as it should.
    void BeforeShot(int round) override { dataFactory->RoundPreview(round); }
    int RecordedRounds() const override { return GE->TurnCount(); }
    std::optional<ReplayRound> RoundAt(int round) const override;
};

}  // namespace banked::editors
