/*
 * Starts the level editor's state machine and carries levels between the editor and its files.
 * Opening hands a file's record to a callback after the checks given here. Saving works on a
 * completed copy, proves it, and leaves the writing to the file panel, whose callbacks run later
 * and bring the new id back to the edited level.
 */
#include "editors/level/GamePVEEditor.h"

#include <filesystem>

#include "editors/common/EditorUi.h"
#include "engine/ui/Text.h"

#include "editors/common/OpenRecordFile.h"
#include "editors/level/LevelProof.h"
#include "editors/level/PVEEditorStates.h"
#include "editors/level/VMPVEEditorVideo.h"
#include "editors/level/VMPVEEditorEdit.h"
#include "levels/accept/LevelAcceptance.h"

namespace banked::editors {

void GamePVEEditor::Start() { Initialize(); }

void GamePVEEditor::Initialize() {
    TakeGamePool();
    StartMachine<PVEEditorSLoad, PVEEditorSEdit, PVEEditorSVideo>(sm, PVEEditorSId::Load);
}

void GamePVEEditor::MoveSelectedBalls(int dx, int dy) {
    auto* edit = static_cast<PVEEditorSEdit*>(sm->GetState(PVEEditorSId::Edit));
    // The arrow direction is scaled by the panel's step: dx 1 with a step of 5 moves the balls by
    // 5. Without a panel the step is 1.
    const int step = editPanel ? editPanel->sBallMoveSpeed : 1;
    edit->DataUpdate_SBallMove(dx * step, dy * step);
}

bool GamePVEEditor::OnPlatform_TryOpen(std::function<void(std::shared_ptr<levels::PVEPoolInfo>)> onOpened,
                                       const std::string& titleKey) {
    // A level with no balls or no cushions is no level the editor can show.
    return OpenRecordFile<levels::PVEPoolInfo>(
        filePanel, EditorFileKind::Level, titleKey,
        [](const levels::PVEPoolInfo& level) {
            // Both extra checks append to the refusals already found, so a level lacking balls and
            // cushions reports both reasons together.
            auto refusals = levels::LevelRefusals(level);
            if (level.ballInfos.empty()) refusals.push_back("the level has no balls");
            if (level.wallInfos.empty()) refusals.push_back("the level has no cushions");
            return refusals;
        },
        std::move(onOpened));
}

bool GamePVEEditor::OnPlatform_TryOpen(std::function<void(std::shared_ptr<LevelInfo>)> onOpened,
                                       const std::string& titleKey) {
    return OpenRecordFile<LevelInfo>(filePanel, EditorFileKind::OldLevel, titleKey, {}, std::move(onOpened));
}

bool GamePVEEditor::OnPlatform_TrySave(const std::shared_ptr<levels::PVEPoolInfo>& info,
                                       const std::string& titleKey, const std::string& defaultName,
                                       std::function<void(const std::string&)> onStored) {
    if (!filePanel || !info) return false;
    // What is filled in for the file (derived targets, type, shots) goes into a copy: the level
    // being edited stays as the designer left it, so a later recording is judged afresh.
    auto copy = FromJsonText<levels::PVEPoolInfo>(ToJsonText(*info, "level"), "level");
    if (!copy) return false;
    auto saved = std::make_shared<levels::PVEPoolInfo>(std::move(*copy));
    // Completion comes before the proof, so the verdict covers the derived targets that will be in
    // the file.
    CompleteForSave(*saved);
    const LevelVerdict verdict = ProveLevel(saved);
    FilePanel::SaveRequest request;
    request.kind = EditorFileKind::Level;
    request.titleKey = titleKey;
    // With the default name PoolInfo_ and the id T9 this proposes PoolInfo_T9; a level without an
    // id gets the default name alone.
    request.proposedName = info->id.empty() ? defaultName : defaultName + info->id;
    request.verdict = verdict.Text();
    request.proven = verdict.proven;
    const std::string prefix = EditorFiles::Prefix(EditorFileKind::Level);
    // The callbacks capture by value because they may run after this method has returned. They
    // share one saved level, so the id set here is the one onSaved reads. The name has to start
    // with the prefix: substr cuts by length without comparing, and throws if the name is shorter.
    request.textFor = [saved, verdict, prefix](const std::string& name) {
        // The level's id follows its file name, as the game finds levels by id.
        saved->id = name.substr(prefix.size());
        return LevelFileText(*saved, verdict);
    };
    request.onSaved = [this, info, saved, verdict, onStored = std::move(onStored)](const std::string& path) {
        // The id alone is copied back; derived targets, type and round total stay in the saved
        // copy.
        info->id = saved->id;
        if (onStored) onStored(path);
        ShowSaved(path, verdict);
    };
    filePanel->Save(std::move(request));
    // True means that the panel was asked to save, not that a file has been written.
    return true;
}

void GamePVEEditor::ShowSaved(const std::string& path, const LevelVerdict& verdict) {
    engine::GameObject* status = loadPanel ? loadPanel->GetGameObject().FindChild("Text_Status") : nullptr;
    auto* label = status ? status->GetComponent<engine::Text>() : nullptr;
    if (!label) return;
    ui::SetFormat(label, "SavedWithVerdict",
                  {std::filesystem::path(path).filename().string(), verdict.Text()});
}

}  // namespace banked::editors
