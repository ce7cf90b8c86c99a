/*
 * Replays the level's recorded turns: entering copies the editor's pool, panel and level and
 * starts the replay, which fetches rounds by number until leaving ends it.
 */
#include "editors/turns/EditorStates.h"
#include "editors/turns/VMEditorPanels.h"
#include "engine/kit/ExtentionFun.h"

namespace banked::editors {

void EditorStateVideo::Enter(GameEditor* editor) {
    GE = editor;
    gamePool = GE->gamePool;
    vMEditorVideo = GE->videoPanel;
    levelInfo = GE->levelInfo;
    dataFactory = std::make_unique<levels::PVEDataFactory_G>();
    engine::ExtentionFun::CLog("进入编辑器录像界面！");
    if (vMEditorVideo) vMEditorVideo->levelInfo = levelInfo;
    Begin(kTurnReplay, gamePool, vMEditorVideo, levelInfo->initialBallInfos,
          [this] { GE->stateMachine->ChangeState(EditorStateId::Edit); });
}

void EditorStateVideo::Exit(GameEditor*) { End(); }

// Rounds count from 1 but the turn list from 0, so round 1 reads turn 0 and round 3 reads turn 2.
std::optional<ReplayRound> EditorStateVideo::RoundAt(int round) const {
    // Round 0 asks past every list's end: no turn.
    auto turn = GE->GetTurnInfo(static_cast<std::size_t>(round - 1));
    if (!turn) return std::nullopt;
    return ReplayRound{turn->hitInfo, turn->startBallInfos};
}

}  // namespace banked::editors
