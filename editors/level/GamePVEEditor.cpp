#include "editors/level/GamePVEEditor.h"

#include <SDL_keycode.h>

#include "core/pool/PoolCore.h"
#include "editors/level/LevelProof.h"
#include "editors/level/PVEEditorStates.h"
#include "editors/level/VMPVEEditorEdit.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "table/GamePool.h"

namespace banked::editors {

void GamePVEEditor::Start() { Initialize(); }

void GamePVEEditor::Initialize() {
    if (sc && !gamePool) gamePool = sc->GetComponent<table::GamePool>("GamePool");
    sm = std::make_unique<PVEEditorSM>(this);
    sm->RegisterState(std::make_unique<PVEEditorSLoad>(), 0, true);
    sm->RegisterState(std::make_unique<PVEEditorSEdit>(), 0, true);
    sm->RegisterState(std::make_unique<PVEEditorSVideo>(), 0, true);
    sm->ChangeState(PVEEditorSId::Load);
}

void GamePVEEditor::Update(float deltaTime) {
    if (sm) sm->Update(deltaTime);
}

void GamePVEEditor::FixedUpdate(float deltaTime) {
    if (sm) sm->FixedUpdate(deltaTime);
}

void GamePVEEditor::OnEnable() {
    keyListener_ =
        GetScene().GetInput().AddKeyListener([this](const engine::KeyEvent& key) { KeyBoardInput(key); });
}

void GamePVEEditor::OnDisable() {
    GetScene().GetInput().RemoveListener(keyListener_);
    keyListener_ = 0;
}

void GamePVEEditor::OnDestroy() {
    // The scene is going, its objects with it: only the states' links to the message center and
    // the core are cut, then the table's worlds go (while the physics library is surely loaded).
    if (sm) {
        static_cast<PVEEditorSEdit*>(sm->GetState(PVEEditorSId::Edit))->ReleaseListeners();
        static_cast<PVEEditorSVideo*>(sm->GetState(PVEEditorSId::Video))->ReleaseListeners();
    }
    if (core::PoolCore::HasCurrent()) core::PoolCore::DestoryCore();
}

void GamePVEEditor::KeyBoardInput(const engine::KeyEvent& key) {
    if (!key.down || !sm || sm->GetCurrentStateId() != PVEEditorSId::Edit) return;
    if (filePanel && filePanel->IsShown()) return;
    auto* edit = static_cast<PVEEditorSEdit*>(sm->GetState(PVEEditorSId::Edit));
    const int step = editPanel ? editPanel->sBallMoveSpeed : 1;
    switch (key.key) {
        case SDLK_LEFT:
            edit->DataUpdate_SBallMove(-step, 0);
            break;
        case SDLK_RIGHT:
            edit->DataUpdate_SBallMove(step, 0);
            break;
        case SDLK_UP:
            edit->DataUpdate_SBallMove(0, step);
            break;
        case SDLK_DOWN:
            edit->DataUpdate_SBallMove(0, -step);
            break;
        default:
            break;
    }
}

bool GamePVEEditor::OnPlatform_TryOpen(std::function<void(std::shared_ptr<levels::PVEPoolInfo>)> onOpened,
                                       const std::string& titleKey) {
    if (!filePanel) return false;
    FilePanel::OpenRequest request;
    request.kind = EditorFileKind::Level;
    request.titleKey = titleKey;
    request.onOpen = [onOpened](const EditorFileEntry& entry) {
        auto text = EditorFiles::ReadText(entry.path);
        auto level = text ? FromJsonText<levels::PVEPoolInfo>(*text, entry.path) : std::nullopt;
        if (!level || level->ballInfos.empty() || level->wallInfos.empty()) return false;
        onOpened(std::make_shared<levels::PVEPoolInfo>(std::move(*level)));
        return true;
    };
    filePanel->Open(std::move(request));
    return true;
}

bool GamePVEEditor::OnPlatform_TryOpen(std::function<void(std::shared_ptr<LevelInfo>)> onOpened,
                                       const std::string& titleKey) {
    if (!filePanel) return false;
    FilePanel::OpenRequest request;
    request.kind = EditorFileKind::OldLevel;
    request.titleKey = titleKey;
    request.onOpen = [onOpened](const EditorFileEntry& entry) {
        auto text = EditorFiles::ReadText(entry.path);
        auto level = text ? FromJsonText<LevelInfo>(*text, entry.path) : std::nullopt;
        if (!level) return false;
        onOpened(std::make_shared<LevelInfo>(std::move(*level)));
        return true;
    };
    filePanel->Open(std::move(request));
    return true;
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
    CompleteForSave(*saved);
    const LevelVerdict verdict = ProveLevel(saved);
    FilePanel::SaveRequest request;
    request.kind = EditorFileKind::Level;
    request.titleKey = titleKey;
    request.proposedName = info->id.empty() ? defaultName : defaultName + info->id;
    request.verdict = verdict.Text();
    request.proven = verdict.proven;
    const std::string prefix = EditorFiles::Prefix(EditorFileKind::Level);
    request.textFor = [saved, verdict, prefix](const std::string& name) {
        // The level's id follows its file name, as the game finds levels by id.
        saved->id = name.substr(prefix.size());
        return LevelFileText(*saved, verdict);
    };
    request.onSaved = [info, saved, onStored = std::move(onStored)](const std::string& path) {
        info->id = saved->id;
        if (onStored) onStored(path);
    };
    filePanel->Save(std::move(request));
    return true;
}

}  // namespace banked::editors
