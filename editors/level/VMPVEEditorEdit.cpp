/*
 * Keeps the edited level for the panel and brings its ball toggles back in line with the level's
 * records.
 */
#include "editors/level/VMPVEEditorEdit.h"

#include "engine/ui/Toggle.h"

namespace banked::editors {

void VMPVEEditorEdit::UpdateDataContext(std::shared_ptr<levels::PVEPoolInfo> level) {
    poolInfo = std::move(level);
    ShowToggles(poolInfo ? &poolInfo->ballInfos : nullptr);
}

void VMPVEEditorEdit::RefreshTBalls() {
    for (auto* tBall : tBalls) {
        // Set without notifying, so a refresh is not taken for a click by the designer.
        if (tBall->toggle) tBall->toggle->SetIsOnWithoutNotify(tBall->IsOn());
        tBall->refresh();
    }
}

}  // namespace banked::editors
