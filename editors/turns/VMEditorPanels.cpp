/*
 * Gives the edit panel its level, or a null ball list when there is none.
 */
#include "editors/turns/VMEditorPanels.h"

namespace banked::editors {

void VMEditorEdit::Bind(std::shared_ptr<LevelInfo> level) {
    levelInfo = std::move(level);
    ShowToggles(levelInfo ? &levelInfo->initialBallInfos : nullptr);
}

}  // namespace banked::editors
