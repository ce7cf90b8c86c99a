#include "editors/turns/EditorStates.h"
#include "editors/turns/VMEditorPanels.h"
#include "engine/kit/ExtentionFun.h"
#include "table/view/GamePool.h"

namespace banked::editors {

EditorStateVideo::EditorStateVideo()
    : RoundReplay(ReplaySetup{"Button_Back", "Button_LastTurn", "Button_NextTurn", kTurnPanelClosing, false}) {}

void EditorStateVideo::Enter(GameEditor* editor) {
    GE = editor;
    gamePool = GE->gamePool;
    vMEditorVideo = GE->videoPanel;
    levelInfo = GE->levelInfo;
    dataFactory = std::make_unique<levels::PVEDataFactory_G>();
    engine::ExtentionFun::CLog("进入编辑器录像界面！");
    if (vMEditorVideo) vMEditorVideo->levelInfo = levelInfo;
    Begin(gamePool, vMEditorVideo, levelInfo->initialBallInfos);
}

void EditorStateVideo::Update(GameEditor*, float dt) { gamePool->UpdateSelf(dt); }
void EditorStateVideo::FixedUpdate(GameEditor*, float dt) { gamePool->FixedUpdateSelf(dt); }

void EditorStateVideo::Exit(GameEditor*) { End(); }

int EditorStateVideo::RecordedRounds() const { return GE->TurnCount(); }

std::optional<core::HitInfo> EditorStateVideo::RoundShot(int round) const {
    auto turn = GE->GetTurnInfo(static_cast<std::size_t>(round - 1));
    if (!turn) return std::nullopt;
    return turn->hitInfo;
}

const core::BallInfoList* EditorStateVideo::RoundStart(int round) const {
    auto turn = GE->GetTurnInfo(static_cast<std::size_t>(round - 1));
    return turn ? &turn->startBallInfos : nullptr;
}

void EditorStateVideo::ChangeToEdit() { GE->stateMachine->ChangeState(EditorStateId::Edit); }

}  // namespace banked::editors
