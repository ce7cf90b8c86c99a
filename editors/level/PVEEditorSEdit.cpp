#include <algorithm>

#include "core/pool/PoolCore.h"
#include "editors/level/PVEEditorStates.h"
#include "editors/level/VMPVEEditorEdit.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/messages/MsgCenter.h"
#include "table/GamePool.h"
#include "table/messages/DataEventType.h"

namespace banked::editors {
namespace {

using core::PoolCore;
using core::PoolCoreStateId;

std::shared_ptr<core::BallInfo> FindBall(const core::BallInfoList& list, int idx) {
    for (const auto& ball : list)
        if (ball && ball->idx == idx) return ball;
    return nullptr;
}

core::BallInfoList CloneBalls(const core::BallInfoList& list) {
    core::BallInfoList copy;
    for (const auto& ball : list) copy.push_back(ball ? ball->CloneInfo() : nullptr);
    return copy;
}

std::string Format(const char* pattern, int a) {
    std::string text = pattern;
    text.replace(text.find("{0}"), 3, std::to_string(a));
    return text;
}

}  // namespace

void PVEEditorSEdit::Enter(GamePVEEditor* usedObject) {
    editor = usedObject;
    editorEditVM = editor->editPanel;
    sBallInfos.clear();
    auto& level = *editor->poolInfo;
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

    engine::MsgCenter::AddListener(DataEventType::GameFreeballUpdate, this,
                                   &PVEEditorSEdit::OnEvent_FreeballUpdate, false);
    engine::MsgCenter::AddListener(DataEventType::GameFreeballClick, this,
                                   &PVEEditorSEdit::OnEvent_FreeballClick, false);
    engine::MsgCenter::AddListener(DataEventType::GamePowerUpdate, this, &PVEEditorSEdit::OnEvent_Power,
                                   false);
    engine::MsgCenter::AddListener(DataEventType::GameHitBallUpdate, this, &PVEEditorSEdit::OnEvent_HitBall,
                                   false);
    engine::MsgCenter::AddListener(DataEventType::GameBallTouch, this, &PVEEditorSEdit::OnEvent_BallTouch,
                                   false);
    AttachCore();
    auto& core = PoolCore::current();
    core.onUpdatePoolStartWork.Add(this,
                                   [this](const std::shared_ptr<core::PoolInfo>& l) { OnStartWork(l); });
    core.onUpdatePoolFinishWork.Add(this,
                                    [this](const std::shared_ptr<core::PoolInfo>& l) { OnFinishWork(l); });
    active_ = true;

    // After a replay or a reopened level, the table shows the balls as the last round left them.
    const auto& start = level.roundInfos.empty() ? level.ballInfos : level.roundInfos.back().finishBallInfos;
    core.SetBalls(CloneBalls(start));
    CheckCueBall();
    core.ResetAllBall();
}

void PVEEditorSEdit::AttachCore() {
    auto& core = PoolCore::current();
    if (core.coreSM) core.coreSM->onEnterState.Add(this, [this](PoolCoreStateId id) { OnCoreEnter(id); });
}

void PVEEditorSEdit::DetachCore() {
    auto& core = PoolCore::current();
    if (core.coreSM) core.coreSM->onEnterState.RemoveOwner(this);
}

void PVEEditorSEdit::Update(GamePVEEditor*, float deltaTime) { editor->gamePool->UpdateSelf(deltaTime); }

void PVEEditorSEdit::FixedUpdate(GamePVEEditor*, float deltaTime) {
    editor->gamePool->FixedUpdateSelf(deltaTime);
}

void PVEEditorSEdit::Exit(GamePVEEditor*) {
    engine::ExtentionFun::CLog("离开编辑界面!");
    active_ = false;
    if (editorEditVM) {
        for (const char* key :
             {"Button_Save", "Button_Video", "Button_Close", "Button_Reset", "Button_ResetSpin"})
            editorEditVM->RemoveAllBtnEvents(key);
        editorEditVM->RemoveBallSelectEvent();
        editorEditVM->Hide();
        editorEditVM->Clear();
    }
    ReleaseListeners();
    editor->gamePool->Clear();
    sBallInfos.clear();
}

void PVEEditorSEdit::ReleaseListeners() {
    active_ = false;
    engine::MsgCenter::RemoveListener(DataEventType::GameFreeballUpdate, this,
                                      &PVEEditorSEdit::OnEvent_FreeballUpdate);
    engine::MsgCenter::RemoveListener(DataEventType::GameFreeballClick, this,
                                      &PVEEditorSEdit::OnEvent_FreeballClick);
    engine::MsgCenter::RemoveListener(DataEventType::GamePowerUpdate, this, &PVEEditorSEdit::OnEvent_Power);
    engine::MsgCenter::RemoveListener(DataEventType::GameHitBallUpdate, this,
                                      &PVEEditorSEdit::OnEvent_HitBall);
    engine::MsgCenter::RemoveListener(DataEventType::GameBallTouch, this, &PVEEditorSEdit::OnEvent_BallTouch);
    if (!PoolCore::HasCurrent()) return;
    DetachCore();
    auto& core = PoolCore::current();
    core.onUpdatePoolStartWork.RemoveOwner(this);
    core.onUpdatePoolFinishWork.RemoveOwner(this);
}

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
        if (editor->poolInfo->roundInfos.empty()) editor->gamePool->EnableGameBallsTouch();
        PoolCore::current().ResetHitInfo();
        CheckCueBall();
    } else if (id == PoolCoreStateId::Work) {
        editor->gamePool->DisableBallsFree();
        editor->gamePool->DisableGameBallsTouch();
        editor->gamePool->Waiting();
        sBallInfos.clear();
        if (editorEditVM) editorEditVM->ClearSBalls();
    }
}

void PVEEditorSEdit::OnEvent_BallTouch(const core::BallInfo& ball) {
    engine::ExtentionFun::CLog(Format("{0}号球被触摸了！", ball.idx));
    auto record = PoolCore::current().BallAt(ball.idx);
    if (!record || FindBall(sBallInfos, ball.idx)) return;
    editor->gamePool->DisableGameBallTouch(record);
    editor->gamePool->EnableBallFree(record);
    if (editorEditVM) editorEditVM->AddSBall(record);
    sBallInfos.push_back(record);
}

void PVEEditorSEdit::CopyIntoLevel(const core::BallInfo& ball) {
    auto record = FindBall(editor->poolInfo->ballInfos, ball.idx);
    if (!record) return;
    record->idx = ball.idx;
    record->alive = ball.alive;
    record->posx = ball.posx;
    record->posy = ball.posy;
}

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

void PVEEditorSEdit::OnEvent_FreeballClick(const core::BallInfo& ball) {
    auto record = PoolCore::current().BallAt(ball.idx);
    editor->gamePool->EnableGameBallTouch(record);
    editor->gamePool->DisableBallFree(record);
    if (editorEditVM) editorEditVM->RemoveSBall(record);
    std::erase_if(sBallInfos, [&](const auto& b) { return b && b->idx == ball.idx; });
    PoolCore::current().SetAim();
    editor->gamePool->Playing();
}

void PVEEditorSEdit::OnToggledBall(const std::shared_ptr<core::BallInfo>& ball) {
    if (!ball) return;
    PoolCore::current().SetBall(ball->CloneInfo());
    CopyIntoLevel(*ball);
    CheckCueBall();
    if (auto picked = FindBall(sBallInfos, ball->idx)) {
        editor->gamePool->EnableGameBallTouch(picked);
        editor->gamePool->DisableBallFree(picked);
        std::erase_if(sBallInfos, [&](const auto& b) { return b && b->idx == ball->idx; });
        if (editorEditVM) editorEditVM->RemoveSBall(picked);
    }
}

void PVEEditorSEdit::OnEvent_Power(const int& force, const GameCtrUpdateType&) {
    PoolCore::current().SetForce(force);
}

void PVEEditorSEdit::OnEvent_HitBall(const core::HitInfo&) {
    auto& core = PoolCore::current();
    core.PreviewHitBall();
    core.HitBall();
}

void PVEEditorSEdit::OnStartWork(const std::shared_ptr<core::PoolInfo>& layout) {
    engine::ExtentionFun::CLog("球局开始运动");
    auto& rounds = editor->poolInfo->roundInfos;
    levels::PVERoundInfo round;
    round.roundCount = static_cast<int>(rounds.size()) + 1;
    if (layout) round.startBallInfos = CloneBalls(layout->ballInfos);
    round.hitInfo = PoolCore::current().hitInfo.CloneInfo();
    rounds.push_back(std::move(round));
    if (editorEditVM) editorEditVM->refresh();
}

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
    const levels::PVERoundInfo removed = rounds.back();
    rounds.pop_back();
    auto& core = PoolCore::current();
    DetachCore();
    core.ResetAllBall();
    AttachCore();
    editor->gamePool->Waiting();
    PVEEditorSEdit* self = this;
    const bool* active = &active_;
    core.SetBalls(
        CloneBalls(removed.startBallInfos),
        [self, active, removed] {
            if (!*active) return;
            auto& c = PoolCore::current();
            self->editor->gamePool->Playing();
            c.SetForce(0);
            c.SetSpin(removed.hitInfo.spinx, removed.hitInfo.spiny);
            c.SetAim(removed.hitInfo.aimx, removed.hitInfo.aimy);
            if (self->editorEditVM) self->editorEditVM->refresh();
            if (self->editor->poolInfo->roundInfos.empty()) self->editor->gamePool->EnableGameBallsTouch();
        },
        core::PoolUpdateType::Lerp);
}

void PVEEditorSEdit::OnButton_ResetSpin() { PoolCore::current().SetSpin(0, 0); }

void PVEEditorSEdit::OnButton_Save() {
    engine::ExtentionFun::CLog("保存！");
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
    auto& core = PoolCore::current();
    auto shift = [&](int dx, int dy) {
        for (auto& ball : sBallInfos) {
            ball->posx += dx;
            ball->posy += dy;
        }
    };
    shift(movex, movey);
    if (!core.preview || !core.preview->CheckBallsByPoolInfo(sBallInfos)) shift(-movex, -movey);
    for (const auto& ball : sBallInfos) {
        CopyIntoLevel(*ball);
        core.SetBall(ball->CloneInfo());
    }
    if (editorEditVM) editorEditVM->RefreshSBalls();
    core.SetAim();
}

}  // namespace banked::editors
