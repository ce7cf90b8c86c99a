#pragma once
// The turn editor: a designer starts a level of the older turn-based format, places and
// removes balls, nudges the picked ones, and plays shots; each shot becomes a turn with the
// balls before and after, the shot, the contacts its preview predicted and the targets the
// editor derives from what happened. The level lives here for the life of the scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/common/EditorHost.h"
#include "editors/common/PanelClosing.h"
#include "editors/common/RoundReplay.h"
#include "editors/turns/LevelInfo.h"
#include "engine/fsm/StateMachine.h"

namespace banked::editors {

class GameEditor;
class VMEditorSearch;
class VMEditorCreatePop;
class VMEditorEdit;
class VMEditorEditPop;
class VMEditorVideo;

class EditorStateMachine : public Game::Utils::FSM::StateMachine<EditorStateId, GameEditor> {
  public:
    explicit EditorStateMachine(GameEditor* editor) { Initialize(editor); }
};

using TurnList = std::vector<std::shared_ptr<TurnInfo>>;

// The turn editor's states clear a panel before they hide it.
inline constexpr PanelClosing kTurnPanelClosing = PanelClosing::ClearThenHide;
// Its replay panel's buttons; the tools play no shot during the replay.
inline constexpr ReplaySetup kTurnReplay{.closeKey = "Button_Back",
                                         .previousKey = "Button_LastTurn",
                                         .nextKey = "Button_NextTurn",
                                         .closing = kTurnPanelClosing};

class GameEditor : public EditorHost<EditorStateId, GameEditor> {
  public:
    std::unique_ptr<EditorStateMachine> stateMachine;
    std::shared_ptr<LevelInfo> levelInfo = std::make_shared<LevelInfo>();

    // Scene data: the panels.
    VMEditorSearch* searchPanel = nullptr;
    VMEditorCreatePop* createPop = nullptr;
    VMEditorEdit* editPanel = nullptr;
    VMEditorEditPop* editPop = nullptr;
    VMEditorVideo* videoPanel = nullptr;

    void Start() override;

    // --- level operations ------------------------------------------------------------
    std::shared_ptr<LevelInfo> GetLevelInfo() const { return levelInfo; }
    void SetItemName(std::string v) { levelInfo->itemName = std::move(v); }
    const std::string& GetItemName() const { return levelInfo->itemName; }
    void SetId(std::string v) { levelInfo->id = std::move(v); }
    const std::string& GetId() const { return levelInfo->id; }
    void SetQuality(int v) { levelInfo->quality = v; }
    int GetQuality() const { return levelInfo->quality; }
    void SetDesc(std::string v) { levelInfo->desc = std::move(v); }
    const std::string& GetDesc() const { return levelInfo->desc; }
    const core::BallInfoList& GetInitialBallInfos() const { return levelInfo->initialBallInfos; }
    void SetInitialBallInfos(const core::BallInfoList& balls);
    void SetInitialBallInfo(const core::BallInfo& ball);
    void AddTurnInfo(std::shared_ptr<TurnInfo> turn);
    void SetTurnInfo(std::size_t i, std::shared_ptr<TurnInfo> turn);
    std::shared_ptr<TurnInfo> GetTurnInfo(std::size_t i) const;
    std::shared_ptr<TurnInfo> GetLastTurnInfo() const;
    void RemoveLastTurnInfo();
    void AddNewTurnInfo();
    void CheckTurnInfoNullOrEmpty();
    void SetLastTurnHitInfo(const core::HitInfo& hit);
    void SetLastTurnCollisionInfos(const core::CollisionInfoList& list);
    void SetLastTurnCollisionInfo(const core::CollisionInfo& collision);
    void SetLastTurnStartMap(const core::BallInfoList& balls);
    void SetLastTurnFinishMap(const core::BallInfoList& balls);
    // The last turn's targets from what its shot did.
    void SetLastTurnTargetInfos();
    int TurnCount() const {
        return levelInfo->turnInfos ? static_cast<int>(levelInfo->turnInfos->size()) : 0;
    }

    // The desktop file panel for the old format ("Configs/LevelInfos/LevelInfo_<id>").
    bool OnPlatform_TryOpen(std::function<void(std::shared_ptr<LevelInfo>)> onOpened);
    bool OnPlatform_TrySave(std::function<void(const std::string&)> onStored);

  protected:
    Machine* GetMachine() const override { return stateMachine.get(); }
    // An arrow key moves the picked balls a step; the edit state scales it by the panel's.
    void MoveSelectedBalls(int dx, int dy) override;
};

// The targets of a turn: every ball that moved or left the table, with one condition per
// contact of that ball the preview predicted (crash into a ball or cushion, into a pocket)
// and, for a ball still on the table, one "in any circle" condition.
std::vector<std::shared_ptr<TargetInfo>> DeriveTargets(const TurnInfo& turn);

}  // namespace banked::editors
