/*
 * Starts the turn editor in its search state and connects it to the file panel. Opening hands the
 * loaded level to the caller's callback, while saving serialises the level held here.
 */
#include "editors/turns/GameEditor.h"

#include "editors/common/OpenRecordFile.h"
#include "editors/turns/EditorStates.h"
#include "editors/turns/VMEditorPanels.h"
#include "engine/platform/Platform.h"

namespace banked::editors {

void GameEditor::Start() {
    engine::platform::SetTargetFrameRate(60);
    TakeGamePool();
    levelInfo = std::make_shared<LevelInfo>();
    StartMachine<EditorStateSearch, EditorStateEdit, EditorStateVideo>(stateMachine, EditorStateId::Search);
}

void GameEditor::MoveSelectedBalls(int dx, int dy) {
    // The cast relies on Start having registered EditorStateEdit under the Edit id.
    static_cast<EditorStateEdit*>(stateMachine->GetState(EditorStateId::Edit))->MoveSelected(dx, dy);
}

bool GameEditor::OnPlatform_TryOpen(std::function<void(std::shared_ptr<LevelInfo>)> onOpened) {
    return OpenRecordFile<LevelInfo>(filePanel, EditorFileKind::OldLevel, "TitleOpenTurns", {},
                                     std::move(onOpened));
}

bool GameEditor::OnPlatform_TrySave(std::function<void(const std::string&)> onStored) {
    if (!filePanel) return false;
    FilePanel::SaveRequest request;
    request.kind = EditorFileKind::OldLevel;
    request.titleKey = "TitleSaveTurns";
    const std::string prefix = EditorFiles::Prefix(EditorFileKind::OldLevel);
    request.proposedName = prefix + levelInfo->id;
    // The callback shares ownership of this level, so it still writes the same one if the editor's
    // levelInfo is replaced meanwhile.
    auto level = levelInfo;
    request.textFor = [level, prefix](const std::string& name) {
        // The id is set before serialising, so the JSON carries the chosen name: prefix plus "12"
        // gives id "12". A name shorter than the prefix makes substr throw.
        level->id = name.substr(prefix.size());
        return ToJsonText(*level, "turn level");
    };
    request.onSaved = std::move(onStored);
    filePanel->Save(std::move(request));
    return true;
}

}  // namespace banked::editors
