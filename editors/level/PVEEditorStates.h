#pragma once
// The level editor's three states: loading (create, open, convert), editing and the replay.
#include <memory>
#include <optional>

#include "table/messages/GameCtrUpdateType.h"
#include "core/pool/PoolCoreStateId.h"
#include "editors/common/PanelClosing.h"
#include "editors/common/RoundReplay.h"
#include "editors/common/TableEditState.h"
#include "editors/common/TableState.h"
#include "editors/level/GamePVEEditor.h"

namespace banked::editors {

// The level editor hides a panel before it clears it.
inline constexpr PanelClosing kPVEPanelClosing = PanelClosing::HideThenClear;
// Its replay panel's buttons; the power bar and the strike play shots during the replay too.
inline constexpr ReplaySetup kPVEReplay{.closeKey = "Button_Close",
                                        .previousKey = "Button_Prev",
                                        .nextKey = "Button_Next",
                                        .closing = kPVEPanelClosing,
                                        .toolsStrike = true};

class PVEEditorSLoad : public IdState<PVEEditorSId, PVEEditorSId::Load, GamePVEEditor> {
  public:
    GamePVEEditor* editor = nullptr;
    VMPVEEditorLoad* editorLoadVM = nullptr;

    void Enter(GamePVEEditor* usedObject) override;
    void Exit(GamePVEEditor* usedObject) override;

    void OnButton_CreateNew();
    void OnButton_LoadPool();
    void OnButton_LoadOld();
};

class PVEEditorSEdit : public TableState<PVEEditorSId, PVEEditorSId::Edit, GamePVEEditor>,
                       public TableEditState {
  public:
    GamePVEEditor* editor = nullptr;
    VMPVEEditorEdit* editorEditVM = nullptr;
    core::BallInfoList sBallInfos;

    void Enter(GamePVEEditor* usedObject) override;
    void Exit(GamePVEEditor* usedObject) override;

    void OnCoreEnter(core::PoolCoreStateId id) override;
    // Without the cue ball on the table the aiming tools are hidden.
    void CheckCueBall();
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

// The replay of the level's rounds.
class PVEEditorSVideo : public TableState<PVEEditorSId, PVEEditorSId::Video, GamePVEEditor>,
                        public RoundReplay {
  public:
    GamePVEEditor* editor = nullptr;
    VMPVEEditorVideo* videoVM = nullptr;

    void Enter(GamePVEEditor* usedObject) override;
    void Exit(GamePVEEditor* usedObject) override;

  protected:
    int RecordedRounds() const override;
    std::optional<ReplayRound> RoundAt(int round) const override;
};

}  // namespace banked::editors
