#include "editors/level/PVEEditorStates.h"
#include "editors/level/VMPVEEditorVideo.h"
#include "table/view/GamePool.h"

namespace banked::editors {

PVEEditorSVideo::PVEEditorSVideo()
    : RoundReplay(ReplaySetup{"Button_Close", "Button_Prev", "Button_Next", kPVEPanelClosing, true}) {}

void PVEEditorSVideo::Enter(GamePVEEditor* usedObject) {
    editor = usedObject;
    videoVM = editor->videoPanel;
    if (videoVM) videoVM->poolInfo = editor->poolInfo;
    Begin(editor->gamePool, videoVM, editor->poolInfo->ballInfos);
}

void PVEEditorSVideo::Update(GamePVEEditor*, float deltaTime) { editor->gamePool->UpdateSelf(deltaTime); }

void PVEEditorSVideo::FixedUpdate(GamePVEEditor*, float deltaTime) {
    editor->gamePool->FixedUpdateSelf(deltaTime);
}

void PVEEditorSVideo::Exit(GamePVEEditor*) {
    // No glide that lands while the replay closes may start a shot.
    active_ = false;
    End();
}

int PVEEditorSVideo::RecordedRounds() const { return static_cast<int>(editor->poolInfo->roundInfos.size()); }

std::optional<core::HitInfo> PVEEditorSVideo::RoundShot(int round) const {
    if (round < 1 || round > RecordedRounds()) return std::nullopt;
    return editor->poolInfo->roundInfos[static_cast<std::size_t>(round - 1)].hitInfo;
}

const core::BallInfoList* PVEEditorSVideo::RoundStart(int round) const {
    if (round < 1 || round > RecordedRounds()) return nullptr;
    return &editor->poolInfo->roundInfos[static_cast<std::size_t>(round - 1)].startBallInfos;
}

void PVEEditorSVideo::ChangeToEdit() { editor->sm->ChangeState(PVEEditorSId::Edit); }

}  // namespace banked::editors
