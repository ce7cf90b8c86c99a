/*
 * Feeds the level's recorded rounds to the shared replay, which asks for them by number through
 * RecordedRounds and RoundAt. Closing the replay leads back to Edit, which then shows the last
 * round's finish.
 */
#include "editors/level/PVEEditorStates.h"
#include "editors/level/VMPVEEditorVideo.h"

namespace banked::editors {

void PVEEditorSVideo::Enter(GamePVEEditor* usedObject) {
    editor = usedObject;
    videoVM = editor->videoPanel;
    if (videoVM) videoVM->poolInfo = editor->poolInfo;
    Begin(kPVEReplay, editor->gamePool, videoVM, editor->poolInfo->ballInfos,
          [this] { editor->sm->ChangeState(PVEEditorSId::Edit); });
}

void PVEEditorSVideo::Exit(GamePVEEditor*) {
    // No glide that lands while the replay closes may start a shot.
    active_ = false;
    End();
}

int PVEEditorSVideo::RecordedRounds() const { return static_cast<int>(editor->poolInfo->roundInfos.size()); }

std::optional<ReplayRound> PVEEditorSVideo::RoundAt(int round) const {
    // Rounds are numbered from 1, the list from 0: of three rounds, 3 reads element 2, while 0 and
    // 4 give nothing.
    if (round < 1 || round > RecordedRounds()) return std::nullopt;
    const levels::PVERoundInfo& record = editor->poolInfo->roundInfos[static_cast<std::size_t>(round - 1)];
    return ReplayRound{record.hitInfo, record.startBallInfos};
}

}  // namespace banked::editors
