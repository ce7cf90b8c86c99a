/*
 * Lets a designer place a level's balls and record the rounds played on them. Dragging, toggling
 * and arrow moves write the new ball state both into the level's records and into the current
 * core, so the two stay in step. A shot appends a round when motion starts and fills in its finish
 * layout when motion ends; undo removes the last round and glides the balls back to where it
 * began. The picked list kept here and the rows in the panel are changed together.
 */
#include <algorithm>

#include "core/pool/PoolCore.h"
#include "editors/common/BallLists.h"
#include "editors/level/PVEEditorStates.h"
#include "editors/level/VMPVEEditorEdit.h"
#include "engine/kit/ExtentionFun.h"
#include "table/GamePool.h"

namespace banked::editors {

using core::PoolCore;
using core::PoolCoreStateId;

void PVEEditorSEdit::Enter(GamePVEEditor* usedObject) {
    editor = usedObject;
    editorEditVM = editor->editPanel;
    sBallInfos.clear();
    auto& level = *editor->poolInfo;
    // The table works on a clone, so what it does to its balls does not write into the level being
    // edited.
    editor->gamePool->Initialize(level.CloneInfo());

    if (editorEditVM) {
        editorEditVM->Initialize();
        editorEditVM->AddBtnEvent("Button_Save", this, [this] { OnButton_Save(); });
        editorEditVM->AddBtnEvent("Button_Video", this, [this] { OnButton_Video(); });
        editorEditVM->AddBtnEvent("Button_Close", this, [this] { OnButton_Close(); });
        editorEditVM->AddBtnEvent("Button_Reset", this, [this] { OnButton_Reset(); });
        editorEditVM->AddBtnEvent("Button_ResetSpin", this, [this] { OnButton_ResetSpin(); });
        editorEditVM->AddBallSelectEvent(
            [this](const std::shared_ptr<core::BallInfo>& ball) { OnToggledBall(ball); });
        editorEditVM->UpdateDataContext(editor->poolInfo);
        editorEditVM->Show();
    }

    Listen();
    auto& core = PoolCore::current();

    // After a replay or a reopened level, the table shows the balls as the last round left them.
    const auto& start = level.roundInfos.empty() ? level.ballInfos : level.roundInfos.back().finishBallInfos;
    // Cloned, so later motion cannot alter the level's start layout or a recorded finish. With
    // three rounds recorded, the table opens on the balls as round 3 left them.
    core.SetBalls(CloneBalls(start));
    CheckCueBall();
    core.ResetAllBall();
}

void PVEEditorSEdit::Exit(GamePVEEditor*) {
    engine::ExtentionFun::CLog("离开编辑界面!");
    // The glide started by OnButton_Reset tests this flag when it lands and must do nothing once
    // the state is left.
    active_ = false;
    if (editorEditVM) {
        editorEditVM->RemoveBallSelectEvent();
        // These keys mirror the ones bound in Enter; a button added there belongs in this list
        // too.
        ClosePanel(*editorEditVM,
                   {"Button_Save", "Button_Video", "Button_Close", "Button_Reset", "Button_ResetSpin"},
                   kPVEPanelClosing);
    }
    ReleaseListeners();
    editor->gamePool->Clear();
    sBallInfos.clear();
}

// Judges by the level's record of ball 0, not by the core's ball, so a caller that changes the cue
// ball must copy it into the level first. A missing record counts like a ball off the table.
void PVEEditorSEdit::CheckCueBall() {
    auto cue = FindBall(editor->poolInfo->ballInfos, 0);
    if (!cue || cue->alive != 1) {
        editor->gamePool->Waiting();
        return;
    }
    PoolCore::current().SetAim();
    editor->gamePool->Playing();
}

void PVEEditorSEdit::OnCoreEnter(PoolCoreStateId id) {
    if (id == PoolCoreStateId::Wait) {
        // Touch comes back only while no round is recorded: moving a ball later would make the
        // start layout disagree with the rounds already played from it.
        if (editor->poolInfo->roundInfos.empty()) editor->gamePool->EnableGameBallsTouch();
        PoolCore::current().ResetHitInfo();
        CheckCueBall();
    } else if (id == PoolCoreStateId::Work) {
        // No ball may be picked or dragged while the shot runs, so touch is turned off and the
        // picks are dropped here and in the panel.
        editor->gamePool->DisableBallsFree();
        editor->gamePool->DisableGameBallsTouch();
        editor->gamePool->Waiting();
        sBallInfos.clear();
        if (editorEditVM) editorEditVM->ClearSBalls();
    }
}

// The list and the panel row hold the same record, so a later shift of the list needs no more than
// a row refresh to show.
void PVEEditorSEdit::OnEvent_BallTouch(const core::BallInfo& ball) {
    auto record = PickTouchedBall(*editor->gamePool, sBallInfos, ball);
    if (!record) return;
    if (editorEditVM) editorEditVM->AddSBall(record);
    sBallInfos.push_back(record);
}

// Copies index, alive flag and position and leaves the record's other fields alone. A ball the
// level does not list is ignored.
void PVEEditorSEdit::CopyIntoLevel(const core::BallInfo& ball) {
    auto record = FindBall(editor->poolInfo->ballInfos, ball.idx);
    if (!record) return;
    record->idx = ball.idx;
    record->alive = ball.alive;
    record->posx = ball.posx;
    record->posy = ball.posy;
}

// The start of a drag hides the aiming tools and its end brings them back with a fresh aim; the
// phases between just carry the position to the level and the core.
void PVEEditorSEdit::OnEvent_FreeballUpdate(const core::BallInfo& ball, const GameCtrUpdateType& phase) {
    if (!FindBall(editor->poolInfo->ballInfos, ball.idx)) return;
    CopyIntoLevel(ball);
    PoolCore::current().SetBall(ball.CloneInfo());
    if (editorEditVM) editorEditVM->RefreshSBalls();
    if (phase == GameCtrUpdateType::End) {
        PoolCore::current().SetAim();
        editor->gamePool->Playing();
    } else if (phase == GameCtrUpdateType::Start) {
        editor->gamePool->Waiting();
    }
}

// Ends the pick and leaves the ball where its last update put it. RemoveSBall ignores a null
// record, so the result needs no check here.
void PVEEditorSEdit::OnEvent_FreeballClick(const core::BallInfo& ball) {
    auto record = DropPickedBall(*editor->gamePool, sBallInfos, ball.idx);
    if (editorEditVM) editorEditVM->RemoveSBall(record);
    PoolCore::current().SetAim();
    editor->gamePool->Playing();
}

void PVEEditorSEdit::OnToggledBall(const std::shared_ptr<core::BallInfo>& ball) {
    if (!ball) return;
    PoolCore::current().SetBall(ball->CloneInfo());
    CopyIntoLevel(*ball);
    // Has to follow CopyIntoLevel, because the check reads the level's record of the cue ball.
    CheckCueBall();
    // A toggled ball does not stay picked: its drag handling is undone and its row removed. The
    // shared pointer in picked keeps the record alive past the erase below.
    if (auto picked = FindBall(sBallInfos, ball->idx)) {
        editor->gamePool->EnableGameBallTouch(picked);
        editor->gamePool->DisableBallFree(picked);
        std::erase_if(sBallInfos, [&](const auto& b) { return b && b->idx == ball->idx; });
        if (editorEditVM) editorEditVM->RemoveSBall(picked);
    }
}

void PVEEditorSEdit::OnStartWork(const std::shared_ptr<core::PoolInfo>& layout) {
    engine::ExtentionFun::CLog("球局开始运动");
    auto& rounds = editor->poolInfo->roundInfos;
    levels::PVERoundInfo round;
    // Rounds count from 1: with two recorded, the new one gets 3.
    round.roundCount = static_cast<int>(rounds.size()) + 1;
    if (layout) round.startBallInfos = CloneBalls(layout->ballInfos);
    // The stroke is copied now because OnCoreEnter resets the core's hit info once the table is
    // back in Wait.
    round.hitInfo = PoolCore::current().hitInfo.CloneInfo();
    rounds.push_back(std::move(round));
    if (editorEditVM) editorEditVM->refresh();
}

// Completes the round OnStartWork appended; with no round or no layout there is nothing to fill
// in.
void PVEEditorSEdit::OnFinishWork(const std::shared_ptr<core::PoolInfo>& layout) {
    engine::ExtentionFun::CLog("球局结束运动");
    auto& rounds = editor->poolInfo->roundInfos;
    if (rounds.empty() || !layout) return;
    rounds.back().finishBallInfos = CloneBalls(layout->ballInfos);
}

void PVEEditorSEdit::OnButton_Reset() {
    engine::ExtentionFun::CLog("回退上一回合！");
    auto& rounds = editor->poolInfo->roundInfos;
    if (rounds.empty()) return;
    // A full copy, since pop_back destroys the original and the glide's callback still needs its
    // stroke.
    const levels::PVERoundInfo removed = rounds.back();
    rounds.pop_back();
    auto& core = PoolCore::current();
    // Detached around the reset so that what it sets off in the core does not reach this state's
    // handlers.
    DetachCore();
    core.ResetAllBall();
    AttachCore();
    editor->gamePool->Waiting();
    PVEEditorSEdit* self = this;
    const bool* active = &active_;
    core.SetBalls(
        CloneBalls(removed.startBallInfos),
        [self, active, removed] {
            // The designer may leave the editor while the balls still glide.
            if (!*active) return;
            auto& c = PoolCore::current();
            self->editor->gamePool->Playing();
            // Aim and spin return as they were played but the force is zero, so the shot can be
            // adjusted and struck again.
            c.SetForce(0);
            c.SetSpin(removed.hitInfo.spinx, removed.hitInfo.spiny);
            c.SetAim(removed.hitInfo.aimx, removed.hitInfo.aimy);
            if (self->editorEditVM) self->editorEditVM->refresh();
            // Undoing the only round makes the start layout editable again; undoing the second of
            // two does not.
            if (self->editor->poolInfo->roundInfos.empty()) self->editor->gamePool->EnableGameBallsTouch();
        },
        core::PoolUpdateType::Lerp);
}

void PVEEditorSEdit::OnButton_ResetSpin() { PoolCore::current().SetSpin(0, 0); }

void PVEEditorSEdit::OnButton_Save() {
    engine::ExtentionFun::CLog("保存！");
    // The callback holds the editor rather than this state, and the change to Load happens only
    // when it is called.
    GamePVEEditor* owner = editor;
    owner->OnPlatform_TrySave(owner->poolInfo, "TitleSaveLevel", "PoolInfo_",
                              [owner](const std::string&) { owner->sm->ChangeState(PVEEditorSId::Load); });
}

void PVEEditorSEdit::OnButton_Video() {
    engine::ExtentionFun::CLog("观看录像！");
    editor->sm->ChangeState(PVEEditorSId::Video);
}

void PVEEditorSEdit::OnButton_Close() { editor->sm->ChangeState(PVEEditorSId::Load); }

void PVEEditorSEdit::DataUpdate_SBallMove(int movex, int movey) {
    if (sBallInfos.empty()) return;
    ShiftOnBed(sBallInfos, movex, movey);
    auto& core = PoolCore::current();
    // The shifted positions go to the level by index and to the core as clones, so both agree
    // before the aim is set again.
    for (const auto& ball : sBallInfos) {
        CopyIntoLevel(*ball);
        core.SetBall(ball->CloneInfo());
    }
    if (editorEditVM) editorEditVM->RefreshSBalls();
    core.SetAim();
}

}  // namespace banked::editors
