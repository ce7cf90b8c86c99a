#pragma once
// The level editor's three states: loading (create, open, convert), editing and the replay.
#include <memory>
#include <vector>

#include "core/pool/PoolCoreStateId.h"
#include "editors/level/GamePVEEditor.h"
#include "engine/tween/Sequence.h"
#include "table/messages/GameCtrUpdateType.h"

namespace banked::editors {

using PVEEditorState = Game::Utils::FSM::IState<PVEEditorSId, GamePVEEditor>;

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

class PVEEditorSEdit : public PVEEditorState {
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
    void OnCoreEnter(core::PoolCoreStateId id);
    void OnEvent_BallTouch(const core::BallInfo& ball);
    void OnEvent_FreeballUpdate(const core::BallInfo& ball, const GameCtrUpdateType& phase);
    void OnEvent_FreeballClick(const core::BallInfo& ball);
    void OnEvent_Power(const int& force, const GameCtrUpdateType& phase);
    void OnEvent_HitBall(const core::HitInfo& hitInfo);
    void OnToggledBall(const std::shared_ptr<core::BallInfo>& ball);
    void OnStartWork(const std::shared_ptr<core::PoolInfo>& layout);
    void OnFinishWork(const std::shared_ptr<core::PoolInfo>& layout);
    void OnButton_Reset();
    void OnButton_ResetSpin();
    void OnButton_Save();
    void OnButton_Video();
    void OnButton_Close();
    // Moves every picked ball by (movex, movey) fixed-point units, unless one would leave the bed.
    void DataUpdate_SBallMove(int movex, int movey);
    // The message center's and the core's links to this state cut, touching no scene object
    // (the scene is being torn down).
    void ReleaseListeners();

  private:
    void AttachCore();
    void DetachCore();
    void CopyIntoLevel(const core::BallInfo& ball);
    bool active_ = false;
};

class PVEEditorSVideo : public PVEEditorState {
  public:
    GamePVEEditor* editor = nullptr;
    VMPVEEditorVideo* videoVM = nullptr;
    int roundCount = 0;
    engine::TweenPtr autoSequence;

    PVEEditorSId GetStateId() const override { return PVEEditorSId::Video; }
    void Enter(GamePVEEditor* usedObject) override;
    void Update(GamePVEEditor* usedObject, float deltaTime) override;
    void FixedUpdate(GamePVEEditor* usedObject, float deltaTime) override;
    void Exit(GamePVEEditor* usedObject) override;

    void OnCoreEnter(core::PoolCoreStateId id);
    // Plays round `roundCount`'s recorded shot through the tools, or runs `onEnd` past the last.
    void AutoShot(std::function<void()> onEnd);
    void Cancel();
    void OnButton_Close();
    void OnButton_Next();
    void OnButton_Prev();
    void OnEvent_Power(const int& force, const GameCtrUpdateType& phase);
    void OnEvent_HitBall(const core::HitInfo& hitInfo);
    void ReleaseListeners();

  private:
    void GoToRound(int round);
    void BackToEdit();
    bool active_ = false;
};

}  // namespace banked::editors
