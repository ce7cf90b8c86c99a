#pragma once
// The turn editor's states: the search screen, editing, and the replay of recorded turns.
#include <functional>
#include <memory>

#include "core/pool/PoolCoreStateId.h"
#include "editors/turns/GameEditor.h"
#include "engine/tween/Tween.h"
#include "levels/progress/PVEDataFactory_G.h"
#include "table/messages/GameCtrUpdateType.h"

namespace banked::editors {

using EditorState = Game::Utils::FSM::IState<EditorStateId, GameEditor>;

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

class EditorStateEdit : public EditorState {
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
    void OnCoreEnter(core::PoolCoreStateId id);
    void OnEvent_BallTouch(const core::BallInfo& ball);
    void OnEvent_FreeballUpdate(const core::BallInfo& ball, const GameCtrUpdateType& phase);
    void OnEvent_FreeballClick(const core::BallInfo& ball);
    void OnEvent_Power(const int& force, const GameCtrUpdateType& phase);
    void OnEvent_HitBall(const core::HitInfo& hitInfo);
    void OnToggledBall(const std::shared_ptr<core::BallInfo>& ball);
    void OnStartWork(const std::shared_ptr<core::PoolInfo>& layout);
    void OnFinishWork(const std::shared_ptr<core::PoolInfo>& layout);
    void OnButton_BackLastStep();
    void OnButton_Save();
    // dx, dy in steps of the panel's move speed: left (-1, 0), right (1, 0), up (0, 1), down (0, -1).
    void MoveSelected(int dx, int dy);
    void ReleaseListeners();

  private:
    void ApplyBall(const core::BallInfo& ball);
    void ShowTools(bool shown);
    bool active_ = false;
};

class EditorStateVideo : public EditorState {
  public:
    GameEditor* GE = nullptr;
    // A new, empty data factory: it holds no level, so its round previews show nothing.
    std::unique_ptr<levels::PVEDataFactory_G> dataFactory;
    table::GamePool* gamePool = nullptr;
    VMEditorVideo* vMEditorVideo = nullptr;
    std::shared_ptr<LevelInfo> levelInfo;
    int roundCount = 0;
    engine::TweenPtr autoSequence;

    EditorStateId GetStateId() const override { return EditorStateId::Video; }
    void Enter(GameEditor* editor) override;
    void Update(GameEditor* editor, float deltaTime) override;
    void FixedUpdate(GameEditor* editor, float deltaTime) override;
    void Exit(GameEditor* editor) override;

    void OnCoreEnter(core::PoolCoreStateId id);
    void AutoShot(std::function<void()> onEnd);
    void Cancel();
    void OnButton_Back();
    void OnButton_NextTurn();
    void OnButton_LastTurn();
    void ReleaseListeners();

  private:
    void GoToTurn(int turn);
    bool active_ = false;
};

}  // namespace banked::editors
