/*
 * Runs the editing state of the turn editor, where the starting balls are arranged and turns are
 * played and recorded. Entering loads the balls into the pool core and wires the edit panel;
 * leaving undoes that wiring. Ball edits pass through ApplyBall, which updates the level and the
 * core together. Core events switch the aiming tools and ball touch, and the start and finish of a
 * shot fill in a turn record that can later be stepped back. The selected balls and the panel's
 * rows describe the same selection and have to change together.
 */
#include <SDL_keycode.h>

#include <algorithm>

#include "core/pool/PoolCore.h"
#include "editors/common/BallLists.h"
#include "editors/turns/EditorStates.h"
#include "editors/turns/VMEditorEditPop.h"
#include "editors/turns/VMEditorPanels.h"
#include "engine/kit/ExtentionFun.h"
#include "table/controls/GamePowerBar.h"
#include "table/controls/GameSighter.h"
#include "table/controls/GameTable.h"
#include "table/GamePool.h"

namespace banked::editors {
namespace {

using core::PoolCore;
using core::PoolCoreStateId;

// Replaces the first occurrence of each numbered slot with the argument at that index: "{0}, {1}"
// with "3" and "1" gives "3, 1". A slot missing from the pattern is skipped.
std::string Fill(std::string pattern, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string slot = "{" + std::to_string(i) + "}";
        if (auto at = pattern.find(slot); at != std::string::npos) pattern.replace(at, slot.size(), args[i]);
    }
    return pattern;
}

}  // namespace

void EditorStateEdit::Enter(GameEditor* editor) {
    GE = editor;
    gamePool = GE->gamePool;
    vMEditorEdit = GE->editPanel;
    vMEditorEditPop = GE->editPop;
    selectBalls.clear();
    engine::ExtentionFun::CLog("进入编辑器编辑界面！");
    gamePool->Initialize();
    auto& level = *GE->levelInfo;
    auto& core = PoolCore::current();
    // A level without balls takes those of the core's current layout. This comes before `start` is
    // chosen, because the fallback there reads initialBallInfos.
    if (level.initialBallInfos.empty() && core.poolInfo) GE->SetInitialBallInfos(core.poolInfo->ballInfos);
    // Editing resumes where the last turn ended. With no turn, or one that has no finish balls
    // yet, it begins from the level's initial balls.
    auto last = GE->GetLastTurnInfo();
    const auto& start =
        last && !last->finishBallInfos.empty() ? last->finishBallInfos : level.initialBallInfos;

    if (vMEditorEdit) {
        vMEditorEdit->Initialize();
        vMEditorEdit->AddBtnEvent("Button_Back", this, [] { engine::ExtentionFun::CLog("返回查看界面！"); });
        vMEditorEdit->AddBtnEvent("Button_SearchVideo", this, [this] {
            engine::ExtentionFun::CLog("观看录像！");
            GE->stateMachine->ChangeState(EditorStateId::Video);
        });
        vMEditorEdit->AddBtnEvent("Button_Save", this, [this] { OnButton_Save(); });
        vMEditorEdit->AddBtnEvent("Button_EditConditions", this,
                                  [] { engine::ExtentionFun::CLog("编辑关卡条件！"); });
        vMEditorEdit->AddBtnEvent("Button_BackLastStep", this, [this] { OnButton_BackLastStep(); });
        vMEditorEdit->AddBtnEvent("Button_LeftMove", this, [this] { MoveSelected(-1, 0); });
        vMEditorEdit->AddBtnEvent("Button_RightMove", this, [this] { MoveSelected(1, 0); });
        vMEditorEdit->AddBtnEvent("Button_UpMove", this, [this] { MoveSelected(0, 1); });
        vMEditorEdit->AddBtnEvent("Button_DownMove", this, [this] { MoveSelected(0, -1); });
        // This callback holds `this`, so Exit resets it before closing the panel.
        vMEditorEdit->onSelect = [this](const std::shared_ptr<core::BallInfo>& ball) { OnToggledBall(ball); };
        vMEditorEdit->Bind(GE->levelInfo);
        vMEditorEdit->Show();
    }

    Listen();
    // The core is given clones, so that play does not move the balls in the level or turn records.
    core.SetBalls(CloneBalls(start), {}, core::PoolUpdateType::Lerp);
    core.ResetAllBall();
    CheckCueBall();
}

// The button names passed to ClosePanel match the nine wired in Enter; a button added there
// belongs in this list too.
void EditorStateEdit::Exit(GameEditor*) {
    engine::ExtentionFun::CLog("离开编辑器编辑界面！");
    if (vMEditorEdit) {
        vMEditorEdit->onSelect = nullptr;
        ClosePanel(*vMEditorEdit,
                   {"Button_Back", "Button_SearchVideo", "Button_Save", "Button_EditConditions",
                    "Button_BackLastStep", "Button_LeftMove", "Button_RightMove", "Button_UpMove",
                    "Button_DownMove"},
                   kTurnPanelClosing);
    }
    ReleaseListeners();
    gamePool->Clear();
    selectBalls.clear();
}

void EditorStateEdit::ShowTools(bool shown) {
    // The table touch, the power bar and the sighter.
    if (shown) {
        gamePool->Playing();
    } else {
        gamePool->Waiting();
    }
}

// Looks up ball 0 in the level's initial balls, not in the core. If it is absent, or its alive
// value is not 1, the tools are hidden.
void EditorStateEdit::CheckCueBall() {
    auto cue = FindBall(GE->levelInfo->initialBallInfos, 0);
    ShowTools(cue && cue->alive == 1);
}

void EditorStateEdit::OnCoreEnter(PoolCoreStateId id) {
    if (id == PoolCoreStateId::Wait) {
        ShowTools(true);
        gamePool->EnableGameBallsTouch();
        PoolCore::current().ResetHitInfo();
        // Comes last so that it has the final say: the tools shown above are hidden again when the
        // cue ball is not in play.
        CheckCueBall();
    } else if (id == PoolCoreStateId::Work) {
        ShowTools(false);
        gamePool->DisableBallsFree();
        gamePool->DisableGameBallsTouch();
        // The selection and its rows are emptied together, otherwise the panel would list balls
        // that MoveSelected no longer moves.
        selectBalls.clear();
        if (vMEditorEdit) vMEditorEdit->ClearRows();
    }
}

// A touch that yields no record changes nothing. Otherwise the same record goes into the selection
// and the panel row.
void EditorStateEdit::OnEvent_BallTouch(const core::BallInfo& ball) {
    auto record = PickTouchedBall(*gamePool, selectBalls, ball);
    if (!record) return;
    selectBalls.push_back(record);
    if (vMEditorEdit) vMEditorEdit->AddRow(record);
}

// Writes the ball to the level first, then a clone to the core, and sets the aim once the core has
// the new ball.
void EditorStateEdit::ApplyBall(const core::BallInfo& ball) {
    GE->SetInitialBallInfo(ball);
    auto& core = PoolCore::current();
    core.SetBall(ball.CloneInfo(), {}, core::PoolUpdateType::Lerp);
    core.SetAim();
}

// Applies the ball in whatever phase arrives. The tools are hidden at Start and come back at End;
// a phase between them leaves their visibility alone.
void EditorStateEdit::OnEvent_FreeballUpdate(const core::BallInfo& ball, const GameCtrUpdateType& phase) {
    if (vMEditorEdit) vMEditorEdit->RefreshRows();
    ApplyBall(ball);
    if (phase == GameCtrUpdateType::End) {
        ShowTools(true);
        PoolCore::current().SetAim();
    } else if (phase == GameCtrUpdateType::Start) {
        ShowTools(false);
    }
}

void EditorStateEdit::OnEvent_FreeballClick(const core::BallInfo& ball) {
    DropPickedBall(*gamePool, selectBalls, ball.idx);
    if (vMEditorEdit) vMEditorEdit->RemoveRow(ball.idx);
    ShowTools(true);
    PoolCore::current().SetAim();
}

void EditorStateEdit::OnToggledBall(const std::shared_ptr<core::BallInfo>& ball) {
    if (!ball) return;
    engine::ExtentionFun::CLog(
        Fill("选择球：{0}, 状态：{1}", {std::to_string(ball->idx), std::to_string(ball->alive)}));
    // ApplyBall must run before CheckCueBall, which reads the level's balls: switching ball 0 off
    // then hides the tools at once.
    ApplyBall(*ball);
    CheckCueBall();
}

// Takes a unit direction and scales it by the panel's speed, or by 1 without a panel. At speed 5
// the left button's (-1, 0) becomes a shift of (-5, 0). The whole selection is shifted before any
// ball is applied.
void EditorStateEdit::MoveSelected(int dx, int dy) {
    static const char* kLogs[] = {"选中球左移动！", "选中球右移动！", "选中球上移动！", "选中球下移动！"};
    engine::ExtentionFun::CLog(dx < 0 ? kLogs[0] : dx > 0 ? kLogs[1] : dy > 0 ? kLogs[2] : kLogs[3]);
    const int speed = vMEditorEdit ? vMEditorEdit->selectBallMoveSpeed : 1;
    ShiftOnBed(selectBalls, dx * speed, dy * speed);
    for (const auto& ball : selectBalls) {
        if (vMEditorEdit) vMEditorEdit->RefreshRows();
        ApplyBall(*ball);
    }
}

void EditorStateEdit::OnStartWork(const std::shared_ptr<core::PoolInfo>& layout) {
    engine::ExtentionFun::CLog("球局开始运动");
    auto& core = PoolCore::current();
    // The new turn must be added first, since the SetLastTurn calls below write to the most recent
    // one.
    GE->AddNewTurnInfo();
    GE->SetLastTurnHitInfo(core.hitInfo);
    GE->SetLastTurnCollisionInfos(core.previewInfo.collisionInfos);
    if (layout) GE->SetLastTurnStartMap(layout->ballInfos);
    if (vMEditorEdit) vMEditorEdit->SetDirty("TurnCount");
}

// Completes the turn opened by OnStartWork. Its finish balls are what Enter starts from next time.
void EditorStateEdit::OnFinishWork(const std::shared_ptr<core::PoolInfo>& layout) {
    engine::ExtentionFun::CLog("球局结束运动");
    if (layout) GE->SetLastTurnFinishMap(layout->ballInfos);
    GE->SetLastTurnTargetInfos();
}

// Undoes the most recent turn: its start balls go back on the table and, once they are in place,
// its spin and aim are restored. `last` is fetched before the turn is removed and kept by the
// callback, which still needs its hit values.
void EditorStateEdit::OnButton_BackLastStep() {
    engine::ExtentionFun::CLog("回退上一回合！");
    auto last = GE->GetLastTurnInfo();
    if (!last) return;
    auto& core = PoolCore::current();
    core.ResetAllBall();
    GE->RemoveLastTurnInfo();
    ShowTools(false);
    // The balls move over time, so the callback may run after this state was left; it then does
    // nothing. It reads active_ through a pointer into this object, which therefore has to outlive
    // the move.
    const bool* active = &active_;
    EditorStateEdit* self = this;
    core.SetBalls(
        CloneBalls(last->startBallInfos),
        [self, active, last] {
            if (!*active) return;
            self->ShowTools(true);
            auto& c = PoolCore::current();
            c.SetSpin(last->hitInfo.spinx, last->hitInfo.spiny);
            c.SetAim(last->hitInfo.aimx, last->hitInfo.aimy);
            if (self->vMEditorEdit) self->vMEditorEdit->SetDirty("TurnCount");
        },
        core::PoolUpdateType::Lerp);
}

void EditorStateEdit::OnButton_Save() {
    engine::ExtentionFun::CLog("打开保存对话框！");
    if (!vMEditorEditPop) return;
    vMEditorEditPop->Initialize();
    vMEditorEditPop->AddBtnEvent("Button_Confirm", this, [this] {
        engine::ExtentionFun::CLog("保存！");
        // The dialog closes from the save's callback, not from the press, so it stays open with
        // its buttons wired until that callback runs.
        GE->OnPlatform_TrySave([this](const std::string&) {
            vMEditorEditPop->RemoveAllBtnEvents("Button_Confirm");
            vMEditorEditPop->RemoveAllBtnEvents("Button_Cancel");
            vMEditorEditPop->Clear();
            vMEditorEditPop->Hide();
        });
    });
    vMEditorEditPop->AddBtnEvent("Button_Cancel", this, [this] {
        engine::ExtentionFun::CLog("取消保存!");
        // Both handlers are removed on closing because OnButton_Save adds them again at each
        // opening; left in place they would pile up.
        vMEditorEditPop->RemoveAllBtnEvents("Button_Confirm");
        vMEditorEditPop->RemoveAllBtnEvents("Button_Cancel");
        vMEditorEditPop->Clear();
        vMEditorEditPop->Hide();
    });
    vMEditorEditPop->Bind(GE->levelInfo);
    vMEditorEditPop->Show();
}

}  // namespace banked::editors
