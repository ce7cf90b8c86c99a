#pragma once
// The level editor's three states: loading (create, open, convert), editing and the replay.
#include <memory>
#include <optional>

#include "app/frame/GameCtrUpdateType.h"
#include "core/pool/PoolCoreStateId.h"
#include "editors/common/PanelClosing.h"
#include "editors/common/RoundReplay.h"
#include "editors/common/TableEditState.h"
#include "editors/level/GamePVEEditor.h"

namespace banked::editors {

using PVEEditorState = Game::Utils::FSM::IState<PVEEditorSId, GamePVEEditor>;

// The level editor hides a panel before it clears it.
inline constexpr PanelClosing kPVEPanelClosing = PanelClosing::HideThenClear;

class PVEEditorSLoad : public PVEEditorState {
  public:
    GamePVEEditor* editor = nullptr;
    VMPVEEditorLoad* editorLoadVM = nullptr;

    PVEEditorSId GetStateId() const override { return PVEEditorSId::Load; }
    void Enter(GamePVEEditor* usedObject) override;
    void Exit(GamePVEEditor* usedObject) override;

    void OnButton_CreateNew();
    void OnButton_LoadPool();
    void OnButton_LoadOld();
};

class PVEEditorSEdit : public PVEEditorState, public TableEditState {
  public:
    GamePVEEditor* editor = nullptr;
    VMPVEEditorEdit* editorEditVM = nullptr;
    core::BallInfoList sBallInfos;

    PVEEditorSId GetStateId() const override { return PVEEditorSId::Edit; }
    void Enter(GamePVEEditor* usedObject) override;
    void Update(GamePVEEditor* usedObject, float deltaTime) override;
    void FixedUpdate(GamePVEEditor* usedObject, float deltaTime) override;
    void Exit(GamePVEEditor* usedObject) override;

    void CheckCueBall();
    void OnCoreEnter(core::PoolCoreStateId id) override;
    void OnEvent_BallTouch(const core::BallInfo& ball) override;
    void OnEvent_FreeballUpdate(const core::BallInfo& ball, const GameCtrUpdateType& phase) override;
    void OnEvent_FreeballClick(const core::BallInfo& ball) override;
    void OnToggledBall(const std::shared_ptr<core::BallInfo>& ball);
    void OnStartWork(const std::shared_ptr<core::PoolInfo>& layout) override;
    void OnFinishWork(const std::shared_ptr<core::PoolInfo>& layout) override;
    void OnButton_Reset();
    void OnButton_ResetSpin();
    void OnButton_Save();
    void OnButton_Video();
    void OnButton_Close();
    // Moves every picked ball by (movex, movey) fixed-point units, unless one would leave the bed.
    void DataUpdate_SBallMove(int movex, int movey);

  private:
    void CopyIntoLevel(const core::BallInfo& ball);
};

// The replay of the level's rounds; the power bar and the strike play shots here too.
class PVEEditorSVideo : public PVEEditorState, public RoundReplay {
  public:
    GamePVEEditor* editor = nullptr;
    VMPVEEditorVideo* videoVM = nullptr;

    PVEEditorSVideo();
    PVEEditorSId GetStateId() const override { return PVEEditorSId::Video; }
    void Enter(GamePVEEditor* usedObject) override;
    void Update(GamePVEEditor* usedObject, float deltaTime) override;
    void FixedUpdate(GamePVEEditor* usedObject, float deltaTime) override;
    void Exit(GamePVEEditor* usedObject) override;

    void OnButton_Close() { Close(); }
    void OnButton_Next() { Next(); }
    void OnButton_Prev() { Previous(); }

  protected:
    int RecordedRounds() const override;
    std::optional<core::HitInfo> RoundShot(int round) const override;
    const core::BallInfoList* RoundStart(int round) const override;
    void ChangeToEdit() override;
};

}  // namespace banked::editors
