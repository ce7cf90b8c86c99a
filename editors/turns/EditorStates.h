#pragma once
// The turn editor's states: the search screen, editing, and the replay of recorded turns.
#include <functional>
#include <memory>
#include <optional>

#include "app/frame/GameCtrUpdateType.h"
#include "core/pool/PoolCoreStateId.h"
#include "editors/common/PanelClosing.h"
#include "editors/common/RoundReplay.h"
#include "editors/common/TableEditState.h"
#include "editors/turns/GameEditor.h"
#include "levels/progress/PVEDataFactory_G.h"

namespace banked::editors {

using EditorState = Game::Utils::FSM::IState<EditorStateId, GameEditor>;

// The turn editor clears a panel before it hides it.
inline constexpr PanelClosing kTurnPanelClosing = PanelClosing::ClearThenHide;

class EditorStateSearch : public EditorState {
  public:
    GameEditor* GE = nullptr;
    VMEditorSearch* vMEditorSearch = nullptr;
    VMEditorCreatePop* vMEditorCreatePop = nullptr;

    EditorStateId GetStateId() const override { return EditorStateId::Search; }
    void Enter(GameEditor* editor) override;
    void Exit(GameEditor* editor) override;
    void OnButton_Create();
    void OnButton_Open();
    void OnCreateConfirm(bool confirmed);
};

class EditorStateEdit : public EditorState, public TableEditState {
  public:
    GameEditor* GE = nullptr;
    table::GamePool* gamePool = nullptr;
    VMEditorEdit* vMEditorEdit = nullptr;
    VMEditorEditPop* vMEditorEditPop = nullptr;
    core::BallInfoList selectBalls;

    EditorStateId GetStateId() const override { return EditorStateId::Edit; }
    void Enter(GameEditor* editor) override;
    void Update(GameEditor* editor, float deltaTime) override;
    void FixedUpdate(GameEditor* editor, float deltaTime) override;
    void Exit(GameEditor* editor) override;

    void CheckCueBall();
    void OnCoreEnter(core::PoolCoreStateId id) override;
    void OnEvent_BallTouch(const core::BallInfo& ball) override;
    void OnEvent_FreeballUpdate(const core::BallInfo& ball, const GameCtrUpdateType& phase) override;
    void OnEvent_FreeballClick(const core::BallInfo& ball) override;
    void OnToggledBall(const std::shared_ptr<core::BallInfo>& ball);
    void OnStartWork(const std::shared_ptr<core::PoolInfo>& layout) override;
    void OnFinishWork(const std::shared_ptr<core::PoolInfo>& layout) override;
    void OnButton_BackLastStep();
    void OnButton_Save();
    // dx, dy in steps of the panel's move speed: left (-1, 0), right (1, 0), up (0, 1), down (0, -1).
    void MoveSelected(int dx, int dy);

  private:
    void ApplyBall(const core::BallInfo& ball);
    void ShowTools(bool shown);
};

class EditorStateVideo : public EditorState, public RoundReplay {
  public:
    GameEditor* GE = nullptr;
    // A new, empty data factory: it holds no level, so its round previews show nothing.
    std::unique_ptr<levels::PVEDataFactory_G> dataFactory;
    table::GamePool* gamePool = nullptr;
    VMEditorVideo* vMEditorVideo = nullptr;
    std::shared_ptr<LevelInfo> levelInfo;

    EditorStateVideo();
    EditorStateId GetStateId() const override { return EditorStateId::Video; }
    void Enter(GameEditor* editor) override;
    void Update(GameEditor* editor, float deltaTime) override;
    void FixedUpdate(GameEditor* editor, float deltaTime) override;
    void Exit(GameEditor* editor) override;

    void OnButton_Back() { Close(); }
    void OnButton_NextTurn() { Next(); }
    void OnButton_LastTurn() { Previous(); }

  protected:
    int RecordedRounds() const override;
    std::optional<core::HitInfo> RoundShot(int round) const override;
    const core::BallInfoList* RoundStart(int round) const override;
    void ChangeToEdit() override;
    // The factory holds no level: the round's preview does nothing, as it should.
    void BeforeShot(int round) override { dataFactory->RoundPreview(round); }
};

}  // namespace banked::editors
