#include <cmath>

#include "core/pool/PoolCore.h"
#include "editors/common/ReplayShot.h"
#include "editors/level/PVEEditorStates.h"
#include "editors/level/VMPVEEditorVideo.h"
#include "engine/messages/MsgCenter.h"
#include "table/GamePool.h"
#include "table/messages/DataEventType.h"

namespace banked::editors {
namespace {

using core::PoolCore;
using core::PoolCoreStateId;

core::BallInfoList CloneBalls(const core::BallInfoList& list) {
    core::BallInfoList copy;
    for (const auto& ball : list) copy.push_back(ball ? ball->CloneInfo() : nullptr);
    return copy;
}

}  // namespace

void PVEEditorSVideo::Enter(GamePVEEditor* usedObject) {
    editor = usedObject;
    videoVM = editor->videoPanel;
    roundCount = 0;
    active_ = true;
    editor->gamePool->Initialize();
    if (videoVM) {
        videoVM->Initialize();
        videoVM->AddBtnEvent("Button_Close", this, [this] { OnButton_Close(); });
        videoVM->AddBtnEvent("Button_Prev", this, [this] { OnButton_Prev(); });
        videoVM->AddBtnEvent("Button_Next", this, [this] { OnButton_Next(); });
        videoVM->poolInfo = editor->poolInfo;
        videoVM->refresh();
        videoVM->SetTotalRoundCount(static_cast<int>(editor->poolInfo->roundInfos.size()));
        videoVM->SetCurrentRoundCount(0);
        videoVM->Show();
    }
    engine::MsgCenter::AddListener(DataEventType::GamePowerUpdate, this, &PVEEditorSVideo::OnEvent_Power,
                                   false);
    engine::MsgCenter::AddListener(DataEventType::GameHitBallUpdate, this, &PVEEditorSVideo::OnEvent_HitBall,
                                   false);
    auto& core = PoolCore::current();
    if (core.coreSM) core.coreSM->onEnterState.Add(this, [this](PoolCoreStateId id) { OnCoreEnter(id); });
    editor->gamePool->Waiting();
    const bool* active = &active_;
    core.SetBalls(
        CloneBalls(editor->poolInfo->ballInfos),
        [active] {
            if (*active) PoolCore::current().ResetAllBall();
        },
        core::PoolUpdateType::Lerp);
}

void PVEEditorSVideo::Update(GamePVEEditor*, float deltaTime) { editor->gamePool->UpdateSelf(deltaTime); }

void PVEEditorSVideo::FixedUpdate(GamePVEEditor*, float deltaTime) {
    editor->gamePool->FixedUpdateSelf(deltaTime);
}

void PVEEditorSVideo::Exit(GamePVEEditor*) {
    active_ = false;
    Cancel();
    if (videoVM) {
        for (const char* key : {"Button_Close", "Button_Prev", "Button_Next"})
            videoVM->RemoveAllBtnEvents(key);
        videoVM->Hide();
        videoVM->Clear();
    }
    ReleaseListeners();
    PoolCore::current().ResetAllBall();
    editor->gamePool->Clear();
}

void PVEEditorSVideo::ReleaseListeners() {
    active_ = false;
    if (autoSequence) {
        autoSequence->Kill();
        autoSequence.reset();
    }
    engine::MsgCenter::RemoveListener(DataEventType::GamePowerUpdate, this, &PVEEditorSVideo::OnEvent_Power);
    engine::MsgCenter::RemoveListener(DataEventType::GameHitBallUpdate, this,
                                      &PVEEditorSVideo::OnEvent_HitBall);
    if (!PoolCore::HasCurrent()) return;
    auto& core = PoolCore::current();
    if (core.coreSM) core.coreSM->onEnterState.RemoveOwner(this);
}

void PVEEditorSVideo::OnCoreEnter(PoolCoreStateId id) {
    if (id == PoolCoreStateId::Wait) {
        roundCount += 1;
        if (videoVM) videoVM->SetCurrentRoundCount(roundCount);
        AutoShot([this] { BackToEdit(); });
    } else if (id == PoolCoreStateId::Work) {
        editor->gamePool->Waiting();
    }
}

void PVEEditorSVideo::AutoShot(std::function<void()> onEnd) {
    const auto& rounds = editor->poolInfo->roundInfos;
    if (roundCount > static_cast<int>(rounds.size())) {
        onEnd();
        return;
    }
    if (roundCount < 1) return;
    const core::HitInfo shot = rounds[static_cast<std::size_t>(roundCount - 1)].hitInfo;
    autoSequence = PlayRecordedShot(
        editor->GetScene(), shot,
        [this] {
            editor->gamePool->Looking();
            PoolCore::current().ResetHitInfo();
        },
        [this] {
            autoSequence.reset();
            PoolCore::current().HitBall();
        });
}

void PVEEditorSVideo::Cancel() {
    if (autoSequence) {
        autoSequence->Kill();
        autoSequence.reset();
    }
    if (editor && editor->gamePool) editor->gamePool->Waiting();
}

void PVEEditorSVideo::BackToEdit() {
    Cancel();
    editor->sm->ChangeState(PVEEditorSId::Edit);
}

void PVEEditorSVideo::OnButton_Close() { BackToEdit(); }

void PVEEditorSVideo::GoToRound(int round) {
    Cancel();
    roundCount = round;
    if (videoVM) videoVM->SetCurrentRoundCount(roundCount);
    auto& core = PoolCore::current();
    if (core.coreSM) core.coreSM->onEnterState.RemoveOwner(this);
    core.ResetAllBall();
    if (core.coreSM) core.coreSM->onEnterState.Add(this, [this](PoolCoreStateId id) { OnCoreEnter(id); });
    const bool* active = &active_;
    const int target = round;
    core.SetBalls(
        CloneBalls(editor->poolInfo->roundInfos[static_cast<std::size_t>(round - 1)].startBallInfos),
        [this, active, target] {
            if (*active && roundCount == target) AutoShot([this] { BackToEdit(); });
        },
        core::PoolUpdateType::Lerp);
}

void PVEEditorSVideo::OnButton_Next() {
    if (roundCount >= static_cast<int>(editor->poolInfo->roundInfos.size())) return;
    GoToRound(roundCount + 1);
}

void PVEEditorSVideo::OnButton_Prev() {
    if (roundCount <= 1) return;
    GoToRound(roundCount - 1);
}

void PVEEditorSVideo::OnEvent_Power(const int& force, const GameCtrUpdateType&) {
    PoolCore::current().SetForce(force);
}

void PVEEditorSVideo::OnEvent_HitBall(const core::HitInfo&) {
    auto& core = PoolCore::current();
    core.PreviewHitBall();
    core.HitBall();
}

}  // namespace banked::editors
