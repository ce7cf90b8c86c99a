#include "editors/turns/GameEditor.h"

#include <SDL_keycode.h>

#include "core/pool/PoolCore.h"
#include "editors/turns/EditorStates.h"
#include "editors/turns/VMEditorPanels.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "table/GamePool.h"

namespace banked::editors {

void GameEditor::Start() {
    engine::platform::SetTargetFrameRate(60);
    if (sc && !gamePool) gamePool = sc->GetComponent<table::GamePool>("GamePool");
    levelInfo = std::make_shared<LevelInfo>();
    stateMachine = std::make_unique<EditorStateMachine>(this);
    stateMachine->RegisterState(std::make_unique<EditorStateSearch>(), 0, true);
    stateMachine->RegisterState(std::make_unique<EditorStateEdit>(), 0, true);
    stateMachine->RegisterState(std::make_unique<EditorStateVideo>(), 0, true);
    stateMachine->ChangeState(EditorStateId::Search);
}

void GameEditor::Update(float deltaTime) {
    if (stateMachine) stateMachine->Update(deltaTime);
}

void GameEditor::FixedUpdate(float deltaTime) {
    if (stateMachine) stateMachine->FixedUpdate(deltaTime);
}

void GameEditor::OnEnable() {
    keyListener_ =
        GetScene().GetInput().AddKeyListener([this](const engine::KeyEvent& key) { KeyBoardInput(key); });
}

void GameEditor::OnDisable() {
    GetScene().GetInput().RemoveListener(keyListener_);
    keyListener_ = 0;
}

void GameEditor::OnDestroy() {
    // The scene's objects are going: only the states' links are cut, then the table's worlds.
    if (stateMachine) {
        static_cast<EditorStateEdit*>(stateMachine->GetState(EditorStateId::Edit))->ReleaseListeners();
        static_cast<EditorStateVideo*>(stateMachine->GetState(EditorStateId::Video))->ReleaseListeners();
    }
    if (core::PoolCore::HasCurrent()) core::PoolCore::DestoryCore();
}

void GameEditor::KeyBoardInput(const engine::KeyEvent& key) {
    if (!key.down || !stateMachine || stateMachine->GetCurrentStateId() != EditorStateId::Edit) return;
    if (filePanel && filePanel->IsShown()) return;
    auto* edit = static_cast<EditorStateEdit*>(stateMachine->GetState(EditorStateId::Edit));
    switch (key.key) {
        case SDLK_LEFT:
            edit->MoveSelected(-1, 0);
            break;
        case SDLK_RIGHT:
            edit->MoveSelected(1, 0);
            break;
        case SDLK_UP:
            edit->MoveSelected(0, 1);
            break;
        case SDLK_DOWN:
            edit->MoveSelected(0, -1);
            break;
        default:
            break;
    }
}

bool GameEditor::OnPlatform_TryOpen(std::function<void(std::shared_ptr<LevelInfo>)> onOpened) {
    if (!filePanel) return false;
    FilePanel::OpenRequest request;
    request.kind = EditorFileKind::OldLevel;
    request.titleKey = "TitleOpenTurns";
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

bool GameEditor::OnPlatform_TrySave(std::function<void(const std::string&)> onStored) {
    if (!filePanel) return false;
    FilePanel::SaveRequest request;
    request.kind = EditorFileKind::OldLevel;
    request.titleKey = "TitleSaveTurns";
    const std::string prefix = EditorFiles::Prefix(EditorFileKind::OldLevel);
    request.proposedName = prefix + levelInfo->id;
    auto level = levelInfo;
    request.textFor = [level, prefix](const std::string& name) {
        level->id = name.substr(prefix.size());
        return ToJsonText(*level, "turn level");
    };
    request.onSaved = std::move(onStored);
    filePanel->Save(std::move(request));
    return true;
}

}  // namespace banked::editors
