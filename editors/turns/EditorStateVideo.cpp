#include "core/pool/PoolCore.h"
#include "editors/common/ReplayShot.h"
#include "editors/turns/EditorStates.h"
#include "editors/turns/VMEditorPanels.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/messages/MsgCenter.h"
#include "table/GamePool.h"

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

void EditorStateVideo::Enter(GameEditor* editor) {
    GE = editor;
    gamePool = GE->gamePool;
    vMEditorVideo = GE->videoPanel;
    levelInfo = GE->levelInfo;
    dataFactory = std::make_unique<levels::PVEDataFactory_G>();
    engine::ExtentionFun::CLog("进入编辑器录像界面！");
    roundCount = 0;
    active_ = true;
    gamePool->Initialize();
    if (vMEditorVideo) {
        vMEditorVideo->Initialize();
        vMEditorVideo->AddBtnEvent("Button_Back", this, [this] { OnButton_Back(); });
        vMEditorVideo->AddBtnEvent("Button_LastTurn", this, [this] { OnButton_LastTurn(); });
        vMEditorVideo->AddBtnEvent("Button_NextTurn", this, [this] { OnButton_NextTurn(); });
        vMEditorVideo->levelInfo = levelInfo;
        vMEditorVideo->refresh();
        vMEditorVideo->SetTotalRoundCount(GE->TurnCount());
        vMEditorVideo->SetCurrentRoundCount(0);
        vMEditorVideo->Show();
    }
    auto& core = PoolCore::current();
    if (core.coreSM) core.coreSM->onEnterState.Add(this, [this](PoolCoreStateId id) { OnCoreEnter(id); });
    gamePool->Waiting();
    const bool* active = &active_;
    core.SetBalls(
        CloneBalls(levelInfo->initialBallInfos),
        [active] {
            if (*active) PoolCore::current().ResetAllBall();
        },
        core::PoolUpdateType::Lerp);
}

void EditorStateVideo::Update(GameEditor*, float dt) { gamePool->UpdateSelf(dt); }
void EditorStateVideo::FixedUpdate(GameEditor*, float dt) { gamePool->FixedUpdateSelf(dt); }

void EditorStateVideo::Exit(GameEditor*) {
    Cancel();
    if (vMEditorVideo) {
        for (const char* key : {"Button_Back", "Button_LastTurn", "Button_NextTurn"})
            vMEditorVideo->RemoveAllBtnEvents(key);
        vMEditorVideo->Clear();
        vMEditorVideo->Hide();
    }
    ReleaseListeners();
    PoolCore::current().ResetAllBall();
    gamePool->Clear();
}

void EditorStateVideo::ReleaseListeners() {
    active_ = false;
    if (autoSequence) {
        autoSequence->Kill();
        autoSequence.reset();
    }
    if (!PoolCore::HasCurrent()) return;
    auto& core = PoolCore::current();
    if (core.coreSM) core.coreSM->onEnterState.RemoveOwner(this);
}

void EditorStateVideo::OnCoreEnter(PoolCoreStateId id) {
    if (id == PoolCoreStateId::Wait) {
        roundCount += 1;
        if (vMEditorVideo) vMEditorVideo->SetCurrentRoundCount(roundCount);
        AutoShot([this] { OnButton_Back(); });
    } else if (id == PoolCoreStateId::Work) {
        gamePool->Waiting();
    }
}

void EditorStateVideo::AutoShot(std::function<void()> onEnd) {
    if (roundCount > GE->TurnCount()) {
        onEnd();
        return;
    }
    auto turn = GE->GetTurnInfo(static_cast<std::size_t>(roundCount - 1));
    if (!turn) return;
    // The factory holds no level: the round's preview does nothing, as it should.
    dataFactory->RoundPreview(roundCount);
    autoSequence = PlayRecordedShot(
        GE->GetScene(), turn->hitInfo,
        [this] {
            gamePool->Looking();
            PoolCore::current().ResetHitInfo();
        },
        [this] {
            autoSequence.reset();
            PoolCore::current().HitBall();
        });
}

void EditorStateVideo::Cancel() {
    if (autoSequence) {
        autoSequence->Kill();
        autoSequence.reset();
    }
    if (gamePool) gamePool->Waiting();
}

void EditorStateVideo::OnButton_Back() {
    Cancel();
    GE->stateMachine->ChangeState(EditorStateId::Edit);
}

void EditorStateVideo::GoToTurn(int turn) {
    Cancel();
    roundCount = turn;
    if (vMEditorVideo) vMEditorVideo->SetCurrentRoundCount(roundCount);
    auto& core = PoolCore::current();
    if (core.coreSM) core.coreSM->onEnterState.RemoveOwner(this);
    core.ResetAllBall();
    if (core.coreSM) core.coreSM->onEnterState.Add(this, [this](PoolCoreStateId id) { OnCoreEnter(id); });
    auto record = GE->GetTurnInfo(static_cast<std::size_t>(turn - 1));
    if (!record) return;
    const bool* active = &active_;
    core.SetBalls(
        CloneBalls(record->startBallInfos),
        [this, active, turn] {
            if (*active && roundCount == turn) AutoShot([this] { OnButton_Back(); });
        },
        core::PoolUpdateType::Lerp);
}

void EditorStateVideo::OnButton_NextTurn() {
    if (roundCount >= GE->TurnCount()) return;
    GoToTurn(roundCount + 1);
}

void EditorStateVideo::OnButton_LastTurn() {
    if (roundCount <= 1) return;
    GoToTurn(roundCount - 1);
}

}  // namespace banked::editors
