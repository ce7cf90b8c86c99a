/*
 * Connects an editor to its scene: the key listener lives from OnEnable to OnDisable, and the
 * arrow presses it hears become unit steps handed to the derived editor. EndScene takes the
 * editor's links and the pool core down in a fixed order.
 */
#include "editors/common/EditorHost.h"

#include <SDL_keycode.h>

#include "core/pool/PoolCore.h"
#include "editors/common/FilePanel.h"
#include "engine/scene/Scene.h"
#include "table/GamePool.h"

namespace banked::editors {

std::optional<ArrowStep> ArrowStepOf(int key) {
    switch (key) {
        case SDLK_LEFT:
            return ArrowStep{-1, 0};
        case SDLK_RIGHT:
            return ArrowStep{1, 0};
        case SDLK_UP:
            return ArrowStep{0, 1};
        case SDLK_DOWN:
            return ArrowStep{0, -1};
        default:
            return std::nullopt;
    }
}

void EditorHostBase::OnEnable() {
    keyListener_ =
        GetScene().GetInput().AddKeyListener([this](const engine::KeyEvent& key) { KeyBoardInput(key); });
}

void EditorHostBase::OnDisable() {
    GetScene().GetInput().RemoveListener(keyListener_);
    keyListener_ = 0;
}

void EditorHostBase::KeyBoardInput(const engine::KeyEvent& key) {
    // Only the press counts; the release that follows must not move the balls again.
    if (!key.down || !IsEditing()) return;
    if (filePanel && filePanel->IsShown()) return;
    if (const std::optional<ArrowStep> step = ArrowStepOf(key.key)) MoveSelectedBalls(step->dx, step->dy);
}

void EditorHostBase::TakeGamePool() {
    if (sc && !gamePool) gamePool = sc->GetComponent<table::GamePool>("GamePool");
}

void EditorHostBase::EndScene(std::initializer_list<EditorLinks*> states) {
    // Null entries are expected, since LinksOf gives one when there is no machine or the state has
    // no links.
    for (EditorLinks* state : states)
        if (state) state->ReleaseListeners();
    if (core::PoolCore::HasCurrent()) core::PoolCore::DestoryCore();
}

}  // namespace banked::editors
